#include "app/ScriptExecutor.h"

#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "app/ClickTarget.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/MoveInput.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/actors/Player.h"

namespace app {
namespace {

// As in Engine::RunFor: a wait is over when the clock is this close to its end.
constexpr double kClockTolerance = 1e-9;
// How close `move` has to get, and how much game time it may take.
constexpr float kArrivalDistance = 0.2f;
constexpr double kMoveTimeout = 30.0;

Corvanith::GameName::Player* FindPlayer(engine::Engine& engine) {
    engine::Scene* scene = engine.scenes().GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* found = root->GetComponentInChildren<Corvanith::GameName::Player>()) return found;
    return nullptr;
}

}  // namespace

bool ScriptExecutor::BeforeFrame(engine::Engine& engine) {
    for (;;) {
        if (hold_ != Hold::None) {
            if (Holding(engine)) return true;
            hold_ = Hold::None;
        }
        if (failed_) return false;
        if (next_ >= commands_.size()) return !quitAtEnd_;
        if (!Begin(commands_[next_++], engine)) return false;
    }
}

bool ScriptExecutor::Begin(const ScriptCommand& command, engine::Engine& engine) {
    using Kind = ScriptCommand::Kind;
    current_ = &command;
    const double now = engine.time().exactTime;
    switch (command.kind) {
        case Kind::Wait: HoldUntil(Hold::Time, now + command.seconds - kClockTolerance); break;
        case Kind::Frames:
            framesLeft_ = command.frames;
            hold_ = Hold::Frames;
            break;
        case Kind::Move: HoldUntil(Hold::Move, now + kMoveTimeout); break;
        case Kind::Input: HoldUntil(Hold::Input, now + command.seconds - kClockTolerance); break;
        case Kind::Key: hooks_.key(command.key); break;
        case Kind::Dump: hooks_.dump(); break;
        case Kind::Click: return Click(command, engine);
        case Kind::Console: return Console(command, engine);
        case Kind::Screenshot:
            if (std::string error = hooks_.screenshot(command); !error.empty())
                return Fail(fmt::format("line {}: screenshot: {}", command.line, error));
            break;
        case Kind::Quit: return false;
    }
    return true;
}

bool ScriptExecutor::Holding(engine::Engine& engine) {
    engine::MoveInput& stick = engine::MoveInput::Shared();
    switch (hold_) {
        case Hold::Time: return engine.time().exactTime < until_;
        case Hold::Frames: return framesLeft_ > 0;
        case Hold::Move:
            if (MoveStep(engine)) return true;
            break;
        case Hold::Input:
            if (engine.time().exactTime >= until_) break;
            // Steered again each frame: the front end may have let go meanwhile (focus lost).
            stick.Steer({current_->x, current_->z});
            return true;
        case Hold::None: return false;
    }
    stick.Release();
    return false;
}

// Full deflection far away, easing off inside the last unit so the player does not overshoot.
bool ScriptExecutor::MoveStep(engine::Engine& engine) {
    engine::MoveInput& stick = engine::MoveInput::Shared();
    auto* player = MovedPlayer(engine);
    if (!player) return Fail(MoveText() + ": the active scene has no player");
    const engine::Vector3 at = player->transform().position();
    const engine::Vector2 offset{current_->x - at.x, current_->z - at.z};
    const float distance = offset.magnitude();
    if (distance <= kArrivalDistance) return false;
    if (engine.time().exactTime >= until_) {
        return Fail(fmt::format("{}: the player did not get there in {} s of game time; it is at {}, {:.2f} units away",
                                MoveText(), kMoveTimeout, at, distance));
    }
    stick.Steer(offset / std::max(distance, 1.0f));
    return true;
}

// The player found last, while it is still live, active and in the active scene (the search
// walks the whole scene, so it is not repeated every frame of a move); else a new search.
Corvanith::GameName::Player* ScriptExecutor::MovedPlayer(engine::Engine& engine) {
    Corvanith::GameName::Player* player = player_.Get();
    if (player && player->gameObject().activeInHierarchy() &&
        player->gameObject().scene() == engine.scenes().GetActiveScene())
        return player;
    player = FindPlayer(engine);
    player_ = player;
    return player;
}

std::string ScriptExecutor::MoveText() const {
    return fmt::format("line {}: move {} {}", current_->line, current_->x, current_->z);
}

bool ScriptExecutor::Click(const ScriptCommand& command, engine::Engine& engine) {
    const ClickTarget target = FindClickTarget(engine.scenes(), command.target, hooks_.screenSize());
    if (!target.error.empty()) return Fail(fmt::format("line {}: click: {}", command.line, target.error));
    // Watched, so a front end whose pointer path misses the button fails instead of passing.
    bool clicked = false;
    const engine::EventConnection watch = target.button->onClick.Connect([&clicked] { clicked = true; });
    hooks_.pointer(true, target.point);
    hooks_.pointer(false, target.point);
    if (!clicked)
        return Fail(fmt::format("line {}: click: the press at {} did not click \"{}\"", command.line, target.point,
                                command.target));
    return true;
}

// Refused for players like the developer keys: the console's actions wipe progress.
bool ScriptExecutor::Console(const ScriptCommand& command, engine::Engine& engine) {
    const std::string what = fmt::format("line {}: console {}", command.line, command.target);
    if (!engine.developerMode()) return Fail(what + ": the console needs developer mode (--dev)");
    const engine::DebugOption* found = options_.Find(command.target);
    if (!found) return Fail(fmt::format("{}: no such console option; there are {}", what, options_.NameList()));
    nlohmann::ordered_json line{{"console", found->name}};
    if (found->IsAction()) {
        found->action();
        line["ran"] = true;
    } else {
        line["value"] = found->value();
    }
    hooks_.print(line.dump());
    return true;
}

void ScriptExecutor::HoldUntil(Hold hold, double until) {
    hold_ = hold;
    until_ = until;
}

bool ScriptExecutor::Fail(const std::string& message) {
    std::cerr << "stackworks: error: " << message << "\n";
    failed_ = true;
    return false;
}

}  // namespace app
