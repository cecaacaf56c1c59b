#pragma once
// Runs a checked script against a started game session with a fixed frame time, so a run is
// a pure function of seed, script, data and save folder. The run ends with the script, or when
// the game time set by --minutes is up, whichever comes first. Buttons are laid out on a screen of
// kScreen (1280 x 720 window coordinates), where `click` presses them.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Script.h"
#include "app/autoplay/Autoplay.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiInput.h"

namespace app {

class HeadlessRunner {
public:
    static constexpr engine::Vector2 kScreen{1280.0f, 720.0f};

    HeadlessRunner(GameSession& session, std::ostream& out) : session_(session), out_(out) {}
    // Runs the commands in order; returns the process exit status (0 done, 1 runtime error).
    // `quitAtEnd` false: the game plays on after the commands until the time is up.
    int Run(const std::vector<ScriptCommand>& commands, bool quitAtEnd = true);
    // Called after every frame (the balancing report samples there).
    void OnFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    // Game seconds an autoplay run without --minutes plays at most, and plays on after the
    // level is complete.
    static constexpr double kAutoplayLimit = 60.0 * 60.0;
    static constexpr double kEndingSeconds = 10.0;

private:
    bool AutoplayDone(const std::optional<Autoplay>& autoplay) const;
    // A pointer of the script goes down or up through the UI input, as a finger's would.
    void Pointer(bool down, engine::Vector2 at);

    GameSession& session_;
    std::ostream& out_;
    engine::UiInput ui_;
    std::function<void()> afterFrame_;
};

}  // namespace app
