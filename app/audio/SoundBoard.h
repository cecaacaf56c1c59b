#pragma once
// The game's sounds: at start it opens the mixer's device, loads every effect and the music
// from the sounds folder, starts the music loop and plays an effect on each gameplay moment
// (a pickup, a drop, a sale, collected cash, a purchase, a refusal, a stamper's press). A file
// that is missing or cannot be decoded is reported once by name and only that sound is lost;
// without a device the game plays on silent. A moment raised several times within a few
// milliseconds (a stack picked up item by item in one frame) plays its effect once.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio/Mixer.h"
#include "engine/core/Event.h"

namespace app {

class SoundBoard {
public:
    // Seconds on a monotonic clock; the tests pass their own.
    using Clock = std::function<double()>;

    // The effects, each in <name>.ogg in the sounds folder, and the music's file name.
    static constexpr std::array<std::string_view, 7> kEffects = {"pickup",   "drop",    "sale", "cash",
                                                                 "purchase", "refusal", "stamp"};
    static constexpr std::string_view kMusic = "music";
    static constexpr std::string_view kExtension = ".ogg";
    // A repeat of the same effect sooner than this after it last played is dropped.
    static constexpr double kBurstSeconds = 0.05;
    static constexpr float kDefaultMusicVolume = 0.6f;
    static constexpr float kDefaultEffectsVolume = 0.9f;

    SoundBoard(std::unique_ptr<Mixer> mixer, std::filesystem::path folder, Clock clock = SteadySeconds);
    ~SoundBoard();
    SoundBoard(const SoundBoard&) = delete;
    SoundBoard& operator=(const SoundBoard&) = delete;

    // Opens the device, loads the files, starts the music and listens to the game. False when
    // there is no device: one line says so and every later call does nothing.
    bool Start();
    // Volumes from 0 to 1 (clamped); muted silences both and keeps the volumes for later.
    void SetVolumes(float music, float effects, bool muted);
    // Holds the sound while the game clock stands still (the window minimised or left) and
    // lets it go on after; an effect asked for meanwhile is not played.
    void SetPaused(bool paused);
    // Plays a loaded effect by name, unless the same one played within kBurstSeconds.
    void Play(std::string_view effect);
    // Whether the device is open.
    bool open() const { return open_; }

    static double SteadySeconds();

private:
    void LoadAll();
    void Listen();
    void ApplyVolumes();

    std::unique_ptr<Mixer> mixer_;
    std::filesystem::path folder_;
    Clock clock_;
    bool open_ = false;
    std::map<std::string, Mixer::Handle, std::less<>> effects_;
    // When each effect last played, for dropping bursts.
    std::map<std::string, double, std::less<>> lastPlayed_;
    std::vector<engine::EventConnection> connections_;
    float musicVolume_ = kDefaultMusicVolume;
    float effectsVolume_ = kDefaultEffectsVolume;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace app
