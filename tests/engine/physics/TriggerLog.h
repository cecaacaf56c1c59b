#pragma once
// Test support for the physics suites: a component that writes each trigger hook it gets into
// a shared list ("3 A:Enter:B" = step 3, component labelled A, hook, the other collider's
// object), and a small fixture with an engine, a scene and shape helpers.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace physicstest {

using Lines = std::vector<std::string>;

class TriggerLog : public engine::Component {
public:
    using Action = std::function<void(TriggerLog&, engine::Collider&)>;

    Lines* out = nullptr;
    std::string label;
    // Extra behaviour per hook ("Enter", "Stay", "Exit"), run after the line is written.
    std::map<std::string, Action> on;

    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* hook, engine::Collider& other) {
        const auto step = engine::Engine::Current().physics().stepCount();
        out->push_back(std::to_string(step) + " " + label + ":" + hook + ":" + other.gameObject().Name());
        if (auto it = on.find(hook); it != on.end()) {
            const Action action = it->second;  // the action may destroy this component
            action(*this, other);
        }
    }
};

// Moves its object by a fixed velocity in each physics step.
class Mover : public engine::Component {
public:
    engine::Vector3 velocity;
    void FixedUpdate() override { transform().Translate(velocity * engine::Time().fixedDeltaTime); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : scene_(engine_.scenes().CreateScene("Physics")) {}

    // An object at `position` with a sphere collider and a TriggerLog labelled by its name.
    engine::SphereCollider& Sphere(const std::string& name, engine::Vector3 position, float radius, bool trigger) {
        engine::GameObject& go = Object(name, position);
        auto* c = go.AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return *c;
    }
    // An object at `position` with a box collider and a TriggerLog labelled by its name.
    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size, bool trigger) {
        engine::GameObject& go = Object(name, position);
        auto* c = go.AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return *c;
    }
    engine::GameObject& Object(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = scene_.CreateObject(name);
        go->transform().SetPosition(position);
        Log(*go, name);
        return *go;
    }
    TriggerLog& Log(engine::GameObject& go, const std::string& label) {
        auto* log = go.AddComponent<TriggerLog>();
        log->out = &lines_;
        log->label = label;
        return *log;
    }
    // One frame of exactly one physics step.
    void Step() { engine_.Frame(engine_.time().fixedDeltaTime); }
    // The lines written since the last call.
    Lines Take() {
        Lines taken;
        taken.swap(lines_);
        return taken;
    }

    engine::ScopedLogCapture capture_;
    engine::Engine engine_;
    engine::Scene& scene_;
    Lines lines_;
};

}  // namespace physicstest
