// A run is a pure function of its seed and inputs: the same seed and frames give the same state,
// bit for bit; another seed gives another state.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Coroutine.h"
#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Wanders with random steps every frame and spawns a child object every few random seconds.
class Wanderer : public engine::Component {
public:
    void Start() override { StartCoroutine(Spawn(this)); }
    void Update() override {
        engine::Vector3 step = engine::GameRandom().InsideUnitSphere() * engine::Time().deltaTime;
        transform().SetPosition(transform().position() + step);
    }
    void FixedUpdate() override { transform().SetLocalScale(transform().localScale() * 1.0001f); }

private:
    static engine::Co Spawn(Wanderer* self) {
        for (;;) {
            co_await engine::WaitSeconds{engine::GameRandom().Range(0.1f, 0.5f)};
            engine::Scene* scene = self->gameObject().scene();
            scene->CreateObject("Spawned")->transform().SetParent(&self->transform(), false);
        }
    }
};

// Folds every object's name, position and scale into one number.
std::uint64_t StateHash(const engine::Scene& scene) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (engine::GameObject* go : scene.AllObjects()) {
        mix(go->Name().data(), go->Name().size());
        const engine::Vector3 p = go->transform().position();
        const engine::Vector3 s = go->transform().lossyScale();
        mix(&p, sizeof p);
        mix(&s, sizeof s);
    }
    return h;
}

std::uint64_t RunWanderers(std::uint64_t seed, double dt, int frames) {
    engine::Engine engine(engine::Engine::Config{0.02f, seed, true});
    engine::Scene& scene = engine.scenes().CreateScene("Determinism");
    for (int i = 0; i < 20; ++i) scene.CreateObject("W" + std::to_string(i))->AddComponent<Wanderer>();
    for (int f = 0; f < frames; ++f) engine.Frame(dt);
    return StateHash(scene);
}

TEST(LoopDeterminismTest, SameSeedSameStateOtherSeedOtherState) {
    const std::uint64_t a = RunWanderers(7, 1.0 / 60.0, 600);
    EXPECT_EQ(a, RunWanderers(7, 1.0 / 60.0, 600));
    EXPECT_NE(a, RunWanderers(8, 1.0 / 60.0, 600));
    EXPECT_NE(a, RunWanderers(7, 1.0 / 30.0, 600)) << "the frame time is an input too";
}

}  // namespace
