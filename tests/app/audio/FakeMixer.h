#pragma once
// A Mixer that plays nothing and writes down what it was asked, in a log that outlives it
// (the sound board owns and destroys its mixer).

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/audio/Mixer.h"

namespace audiotest {

struct MixerLog {
    std::vector<std::filesystem::path> effects;  // loaded, a handle is an index here
    std::vector<std::filesystem::path> music;
    std::vector<std::string> played;  // file stems of the effects played, in order
    std::vector<std::string> looped;  // file stems of the tracks started
    std::vector<float> effectsVolumes, musicVolumes;
    std::vector<bool> pauses;  // each SetPaused, in order
    int opens = 0, closes = 0;
};

class FakeMixer final : public app::Mixer {
public:
    // `refuseOpen` non-empty: Open fails with it. Files named in `undecodable` fail to load.
    explicit FakeMixer(std::shared_ptr<MixerLog> log, std::string refuseOpen = "",
                       std::set<std::string> undecodable = {})
        : log_(std::move(log)), refuseOpen_(std::move(refuseOpen)), undecodable_(std::move(undecodable)) {}

    std::string Open() override {
        ++log_->opens;
        return refuseOpen_;
    }
    Loaded LoadEffect(const std::filesystem::path& file) override { return Load(file, log_->effects); }
    Loaded LoadMusic(const std::filesystem::path& file) override { return Load(file, log_->music); }
    void PlayEffect(Handle effect) override { log_->played.push_back(log_->effects.at(std::size_t(effect)).stem()); }
    void PlayMusicLooped(Handle music) override { log_->looped.push_back(log_->music.at(std::size_t(music)).stem()); }
    void SetEffectsVolume(float volume) override { log_->effectsVolumes.push_back(volume); }
    void SetMusicVolume(float volume) override { log_->musicVolumes.push_back(volume); }
    void SetPaused(bool paused) override { log_->pauses.push_back(paused); }
    void Close() override { ++log_->closes; }

private:
    Loaded Load(const std::filesystem::path& file, std::vector<std::filesystem::path>& into) {
        if (undecodable_.count(file.filename().string())) return {-1, "unrecognised audio format"};
        into.push_back(file);
        return {Handle(into.size() - 1), ""};
    }

    std::shared_ptr<MixerLog> log_;
    std::string refuseOpen_;
    std::set<std::string> undecodable_;
};

}  // namespace audiotest
