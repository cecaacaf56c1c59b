#pragma once
// The base of the actor tests: a fresh data folder, the log captured, and the player fixture
// scene loaded and composed, with helpers to put the character somewhere and let time pass.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Player.h"
#include "game/actors/support/TestZone.h"

namespace actorstest {

class ActorsFixture : public ::testing::Test {
protected:
    ActorsFixture();
    ~ActorsFixture() override;

    engine::Engine& Engine() { return *engine_; }
    engine::GameObject& Object(std::string_view name);
    template <class T> T& Get(std::string_view name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::runtime_error("object " + std::string(name) + " lacks the component");
        return *c;
    }
    Corvanith::GameName::Player& ThePlayer() { return Get<Corvanith::GameName::Player>("Player"); }
    TestZone& Zone(std::string_view name) { return Get<TestZone>(name); }

    // Teleports the character to floor x (z = 0) and runs one physics step so triggers see it.
    void PlaceAt(float x);
    // Frames of `dt` until `seconds` of game time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    // Number of captured log lines with exactly that message.
    std::size_t LogCount(std::string_view message) const;

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace actorstest
