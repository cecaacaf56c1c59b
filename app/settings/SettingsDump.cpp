/*
 * Registers a callback that puts the shared settings into the dump's JSON, reading them when the
 * callback runs and not when it is registered.
 */
#include "app/settings/SettingsDump.h"

#include <cmath>

#include "game/settings/Settings.h"

namespace app {

void AddSettingsDump(StateDump& dump) {
    dump.Add([](DumpJson& json, const DumpScenes&) {
        const auto& v = Corvanith::GameName::Settings::Shared().values();
        // Rounding in double turns a float 0.6 into 0.6, without the stray digits the float would
        // bring along.
        const auto rounded = [](float volume) { return std::round(double(volume) * 100.0) / 100.0; };
        json["settings"] = {{"musicVolume", rounded(v.musicVolume)},
                            {"effectsVolume", rounded(v.effectsVolume)},
                            {"muted", v.muted},
                            {"fullscreen", v.fullscreen},
                            {"frameRateCap", v.frameRateCap}};
    });
}

}  // namespace app
