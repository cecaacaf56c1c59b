#pragma once
// One run of the game over a fixture assets folder: an engine whose data folder is the given
// one, ready to load and compose a fixture scene, driven frame by frame by the test. Two worlds
// one after the other over the same data folder are a restart. Each test area derives its world
// from this one (its fixture folder, its test-only component types, its helpers) and its test
// base from WorldFixture.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace gametest {

class GameWorld {
public:
    // An engine over tests/fixtures/<fixture> and `dataFolder`; no scene loaded yet.
    GameWorld(std::string_view fixture, const std::filesystem::path& dataFolder);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads "scenes/<name>" of the fixture build list (composition included) and returns it.
    engine::Scene& Load(std::string_view sceneName);

    // The usual frame time of the tests.
    static constexpr double kFrame = 1.0 / 60.0;
    // One frame of `dt` seconds.
    void Frame(double dt = kFrame) { engine_->Frame(dt); }
    // Frames of `dt` until `seconds` of game time have passed.
    void RunFor(double seconds, double dt = kFrame) { engine_->RunFor(seconds, dt); }
    // Game time now, seconds.
    float Now() const { return engine_->time().time; }
    // A copy of a fixture template in the active scene, woken; throws when it cannot be made.
    engine::GameObject& Spawn(std::string_view templatePath);

    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return *scene_; }
    // The first scene object with that name; throws when there is none.
    engine::GameObject& Object(std::string_view name);
    // A component of type T on the named object; throws when it lacks one.
    template <class T>
    T& Get(std::string_view name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::runtime_error("object " + std::string(name) + " lacks the component");
        return *c;
    }

protected:
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace gametest
