#pragma once
// The Mixer over SDL2_mixer: SDL's audio subsystem, Mix_OpenAudio, chunks for the effects and
// a Mix_Music for the looped track. Desktop only.

#include <vector>

#include "app/audio/Mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace app {

class SdlMixer final : public Mixer {
public:
    SdlMixer() = default;
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    std::string Open() override;
    Loaded LoadEffect(const std::filesystem::path& file) override;
    Loaded LoadMusic(const std::filesystem::path& file) override;
    void PlayEffect(Handle effect) override;
    void PlayMusicLooped(Handle music) override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Close() override;

private:
    bool open_ = false;
    std::vector<Mix_Chunk*> effects_;
    std::vector<Mix_Music*> music_;
};

}  // namespace app
