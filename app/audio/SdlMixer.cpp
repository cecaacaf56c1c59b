#include "app/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace app {
namespace {

// Enough voices for a burst of different effects at once; a further one is dropped.
constexpr int kChannels = 16;
// About 23 ms of latency at this rate: short enough for a pickup to feel instant.
constexpr int kRate = 44100;
constexpr int kChunkSamples = 1024;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

template <class T>
T* At(const std::vector<T*>& items, Mixer::Handle handle) {
    return handle >= 0 && static_cast<std::size_t>(handle) < items.size() ? items[std::size_t(handle)] : nullptr;
}

}  // namespace

SdlMixer::~SdlMixer() { Close(); }

std::string SdlMixer::Open() {
    if (open_) return "";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("no audio driver ({})", SDL_GetError());
    // Without Ogg support each file's load says so; the device itself still opens.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        const std::string why = fmt::format("no audio device ({})", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return "";
}

Mixer::Loaded SdlMixer::LoadEffect(const std::filesystem::path& file) {
    if (!open_) return {-1, "the audio device is not open"};
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return {-1, Mix_GetError()};
    effects_.push_back(chunk);
    return {Handle(effects_.size() - 1), ""};
}

Mixer::Loaded SdlMixer::LoadMusic(const std::filesystem::path& file) {
    if (!open_) return {-1, "the audio device is not open"};
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) return {-1, Mix_GetError()};
    music_.push_back(music);
    return {Handle(music_.size() - 1), ""};
}

// All voices busy: the effect is skipped, which beats cutting one short.
void SdlMixer::PlayEffect(Handle effect) {
    if (Mix_Chunk* chunk = At(effects_, effect)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixer::PlayMusicLooped(Handle music) {
    if (Mix_Music* track = At(music_, music)) Mix_PlayMusic(track, -1);
}

void SdlMixer::SetEffectsVolume(float volume) {
    if (open_) Mix_Volume(-1, MixVolume(volume));
}

void SdlMixer::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlMixer::SetPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void SdlMixer::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* chunk : effects_) Mix_FreeChunk(chunk);
    for (Mix_Music* music : music_) Mix_FreeMusic(music);
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace app
