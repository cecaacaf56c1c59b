#pragma once
// One run of the game over the logistics fixture assets: an engine with a fresh data folder and
// a fixture scene loaded and composed, driven frame by frame by the test.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/ItemType.h"
#include "game/logistics/Transportable.h"

namespace logisticstest {

class LogisticsWorld {
public:
    explicit LogisticsWorld(const std::filesystem::path& dataFolder);
    ~LogisticsWorld();
    LogisticsWorld(const LogisticsWorld&) = delete;
    LogisticsWorld& operator=(const LogisticsWorld&) = delete;

    // Loads "scenes/<name>" of the fixture build list.
    engine::Scene& Load(std::string_view sceneName);
    // One frame of 1/60 s (or `dt`).
    void Frame(double dt = 1.0 / 60.0);
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunFor(double seconds);

    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return *scene_; }
    float Now() const { return engine_->time().time; }

    // The first scene object with that name; throws when there is none.
    engine::GameObject& Object(std::string_view name);
    // A component of type T on the named object; throws when it lacks one.
    template <class T> T& Get(std::string_view name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::runtime_error("object " + std::string(name) + " lacks the component");
        return *c;
    }
    // A copy of a fixture template in the active scene, woken.
    engine::GameObject& Spawn(std::string_view templatePath);
    // A crate carrying the catalogue record of `type` (value and sellable flag from the catalogue).
    Corvanith::GameName::Transportable& SpawnItem(DataObjects::ItemType type);

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace logisticstest
