#pragma once
// One run of the game over the zone fixture assets: an engine with a fresh data folder and a
// fixture scene loaded and composed, driven frame by frame by the test.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zonestest {

class ZonesWorld {
public:
    explicit ZonesWorld(const std::filesystem::path& dataFolder);
    ~ZonesWorld();
    ZonesWorld(const ZonesWorld&) = delete;
    ZonesWorld& operator=(const ZonesWorld&) = delete;

    // Loads "scenes/<name>" of the fixture build list.
    engine::Scene& Load(std::string_view sceneName);
    // One frame of `dt` seconds.
    void Frame(double dt = 1.0 / 60.0) { engine_->Frame(dt); }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunFor(double seconds) { engine_->RunFor(seconds, 1.0 / 60.0); }

    // The first scene object with that name; throws when there is none.
    engine::GameObject& Object(std::string_view name);
    // A component of type T on the named object; throws when it lacks one.
    template <class T> T& Get(std::string_view name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::runtime_error("object " + std::string(name) + " lacks the component");
        return *c;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace zonestest
