#pragma once
// What the game asks of an audio back end: a device, effects and music loaded from files, an
// effect played over whatever plays, one music track looped, and two volumes. SdlMixer plays
// through SDL2_mixer; the tests put a recording stand-in in its place.

#include <filesystem>
#include <string>

namespace app {

class Mixer {
public:
    // Names one loaded effect or one loaded track, as the mixer that loaded it hands it out.
    using Handle = int;
    // A load's outcome: the handle, or why the file could not be used.
    struct Loaded {
        Handle handle = -1;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    virtual ~Mixer() = default;

    // Opens the audio device; "" when it is open, otherwise why not.
    virtual std::string Open() = 0;
    virtual Loaded LoadEffect(const std::filesystem::path& file) = 0;
    virtual Loaded LoadMusic(const std::filesystem::path& file) = 0;
    // Plays the effect once, over the music and over other effects.
    virtual void PlayEffect(Handle effect) = 0;
    // Plays the track from its start, over and over, in place of any other track.
    virtual void PlayMusicLooped(Handle music) = 0;
    // Volumes from 0 (silent) to 1 (full).
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Holds the music and every playing effect where they are, or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Stops all sound, frees what was loaded and releases the device.
    virtual void Close() = 0;
};

}  // namespace app
