// One movement step of a character on the shipped level's floor, beside the plain form it
// replaced, in the same run: the plain step asked the physics world for what the body touched
// before and after each sub-step, moving or not; the controller now asks nothing while it stands
// and asks for the body's old place only once its new place touches a solid collider.
// The character is a bare CharacterController put on the road near the pallet after the level
// has loaded (the plain copy below leaves out only the facing turn's animation hook, which the
// bare controller does not have). Each iteration puts it back at the same spot and velocity,
// standing still or walking at full speed along the road.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/LevelSession.h"
#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/movement/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Vector3;

// The step as it was: both overlap queries for every sub-step.
class PlainStep {
public:
    explicit PlainStep(engine::CharacterController& c) : c_(c) {}
    void Step(float dt) {
        const Vector3 wanted = Accelerate(dt);
        const Vector3 start = c_.transform().position();
        const Vector3 offset = wanted * dt;
        const float reach = std::max(c_.radius, 0.05f);
        const int steps = std::clamp(int(std::ceil(offset.magnitude() / reach)), 1, 64);
        Vector3 at = start;
        bool deflected = false;
        for (int i = 0; i < steps; ++i) {
            const Vector3 planned = at + offset * (1.0f / float(steps));
            const Vector3 next = ResolveWalls(at, planned);
            deflected = deflected || !(next == planned);
            if (next == at) break;
            at = next;
        }
        at.y = start.y;
        c_.transform().SetPosition(at);
        c_.SetVelocity(deflected ? Vector3{at.x - start.x, 0.0f, at.z - start.z} * (1.0f / dt) : wanted);
        const engine::Vector2 d = c_.MoveDirection();
        const Vector3 travel{d.x, 0.0f, d.y};
        if (travel.sqrMagnitude() >= 1e-10f)
            c_.transform().SetRotation(engine::Quaternion::RotateTowards(
                c_.transform().rotation(), engine::Quaternion::LookRotation(travel.normalized()), c_.turnSpeed * dt));
    }

private:
    Vector3 Accelerate(float dt) const {
        const engine::Vector2 d = c_.MoveDirection();
        const Vector3 wanted = Vector3{d.x, 0.0f, d.y} * c_.speed;
        const Vector3 v = c_.velocity();
        return Vector3::MoveTowards({v.x, 0.0f, v.z}, wanted, c_.acceleration * dt);
    }
    bool Own(const engine::Collider& c) const { return c.transform().IsChildOf(c_.transform()); }
    bool BlocksNewly(Vector3 from, Vector3 to) const {
        engine::PhysicsWorld& physics = engine::Engine::Current().physics();
        const std::vector<engine::Collider*> before = physics.OverlapBox(c_.BodyAt(from), false);
        for (engine::Collider* c : physics.OverlapBox(c_.BodyAt(to), false)) {
            if (Own(*c)) continue;
            if (std::find(before.begin(), before.end(), c) == before.end()) return true;
        }
        return false;
    }
    Vector3 ResolveWalls(Vector3 from, Vector3 wanted) const {
        if (!BlocksNewly(from, wanted)) return wanted;
        const Vector3 alongX{wanted.x, from.y, from.z};
        const Vector3 alongZ{from.x, from.y, wanted.z};
        const bool xFree = wanted.x != from.x && !BlocksNewly(from, alongX);
        const bool zFree = wanted.z != from.z && !BlocksNewly(from, alongZ);
        if (xFree && zFree) return std::abs(wanted.x - from.x) >= std::abs(wanted.z - from.z) ? alongX : alongZ;
        if (xFree) return alongX;
        if (zFree) return alongZ;
        return from;
    }
    engine::CharacterController& c_;
};

// kWalking: full speed along the road; else standing. kPlain: the step as it was.
enum Flags { kWalking = 1, kPlain = 2 };

void BM_CharacterStep(benchmark::State& state, int flags) {
    const bool walking = flags & kWalking;
    const bool plain = flags & kPlain;
    benchsupport::LevelSession level(std::string(STACKWORKS_BENCH_FIXTURES) + "/road/walk.txt");
    for (int i = 0; i < 600 && level.Step();) ++i;  // the level is loaded and the player out
    engine::Scene* scene = level.engine().scenes().GetActiveScene();
    if (!level.Error().empty() || !scene) {
        state.SkipWithError(level.Error().empty() ? "no active scene" : level.Error().c_str());
        return;
    }
    engine::GameObject& body = *scene->CreateObject("Walker");
    auto* controller = body.AddComponent<engine::CharacterController>();
    const Vector3 spot{-6.0f, 0.0f, 1.0f};
    const Vector3 velocity = walking ? Vector3{0.0f, 0.0f, controller->speed} : Vector3::zero();
    controller->Move(walking ? engine::Vector2{0.0f, 1.0f} : engine::Vector2::zero());
    PlainStep plainStep(*controller);
    const float dt = 1.0f / 60.0f;
    if (controller->IsBlockedAt(spot)) {
        state.SkipWithError("the spot on the road is inside a wall");
        return;
    }
    for (auto _ : state) {
        body.transform().SetPosition(spot);
        controller->SetVelocity(velocity);
        if (plain)
            plainStep.Step(dt);
        else
            controller->Update();
        benchmark::DoNotOptimize(body.transform().position());
    }
    const Vector3 moved = body.transform().position() - spot;
    state.counters["moved"] = moved.magnitude();
    if (std::abs(moved.magnitude() - (walking ? controller->speed * dt : 0.0f)) > 1e-4f)
        state.SkipWithError("the step did not move the body as far as it should");
}

BENCHMARK_CAPTURE(BM_CharacterStep, standing, 0);
BENCHMARK_CAPTURE(BM_CharacterStep, standing_plain, kPlain);
BENCHMARK_CAPTURE(BM_CharacterStep, walking, kWalking);
BENCHMARK_CAPTURE(BM_CharacterStep, walking_plain, kWalking | kPlain);

}  // namespace
