#include "app/HeadlessRunner.h"

#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "engine/assets/SceneError.h"
#include "engine/input/MoveInput.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/actors/Player.h"

namespace app {

namespace {
// How close `move` has to get, and how much game time it may take.
constexpr float kArrivalDistance = 0.2f;
constexpr double kMoveTimeout = 30.0;

Corvanith::GameName::Player* FindPlayer() {
    engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* found = root->GetComponentInChildren<Corvanith::GameName::Player>()) return found;
    return nullptr;
}

engine::Vector2 FloorOffset(const engine::Vector3& from, float x, float z) { return {x - from.x, z - from.z}; }
}  // namespace

int HeadlessRunner::Run(const std::vector<ScriptCommand>& commands) {
    try {
        for (const ScriptCommand& command : commands)
            if (!Execute(command)) break;
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    return status_;
}

bool HeadlessRunner::Execute(const ScriptCommand& command) {
    engine::Engine& engine = session_.engine();
    const float dt = session_.options().dt;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: engine.RunFor(command.seconds, dt); break;
        case ScriptCommand::Kind::Frames:
            for (long i = 0; i < command.frames; ++i) engine.Frame(dt);
            break;
        case ScriptCommand::Kind::Key:
            engine.keyboard().QueuePress(command.key);
            engine.keyboard().QueueRelease(command.key);
            break;
        case ScriptCommand::Kind::Dump: out_ << session_.dump().Line() << std::endl; break;
        case ScriptCommand::Kind::Quit: return false;
        case ScriptCommand::Kind::Move: return MoveTo(command);
        case ScriptCommand::Kind::Input: HoldInput(command); break;
        case ScriptCommand::Kind::Screenshot:
            // Skipped rather than refused, so one script drives both front ends.
            engine::Log::Warning(
                "line " + std::to_string(command.line) + ": no window to take a screenshot of; skipped");
            break;
    }
    return true;
}

bool HeadlessRunner::Fail(const std::string& message) {
    std::cerr << "stackworks: error: " << message << "\n";
    status_ = 1;
    return false;
}

bool HeadlessRunner::MoveTo(const ScriptCommand& command) {
    engine::Engine& engine = session_.engine();
    const float dt = session_.options().dt;
    const std::string what = fmt::format("line {}: move {} {}", command.line, command.x, command.z);
    engine::MoveInput& stick = engine::MoveInput::Shared();
    const double deadline = engine.time().exactTime + kMoveTimeout;
    for (;;) {
        auto* player = FindPlayer();
        if (!player) {
            stick.Release();
            return Fail(what + ": the active scene has no player");
        }
        const engine::Vector3 at = player->transform().position();
        const engine::Vector2 offset = FloorOffset(at, command.x, command.z);
        const float distance = offset.magnitude();
        if (distance <= kArrivalDistance) break;
        if (engine.time().exactTime >= deadline) {
            stick.Release();
            return Fail(
                fmt::format("{}: the player did not get there in {} s of game time; it is at {}, {:.2f} units away",
                            what, kMoveTimeout, at, distance));
        }
        // Full deflection far away, easing off inside the last unit so it does not overshoot.
        stick.Steer(offset / std::max(distance, 1.0f));
        engine.Frame(dt);
    }
    stick.Release();
    return true;
}

void HeadlessRunner::HoldInput(const ScriptCommand& command) {
    engine::MoveInput& stick = engine::MoveInput::Shared();
    stick.Steer({command.x, command.z});
    session_.engine().RunFor(command.seconds, session_.options().dt);
    stick.Release();
}

}  // namespace app
