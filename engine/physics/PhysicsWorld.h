#pragma once
// The engine's overlap world: the enabled colliders on active objects, the trigger pairs
// between them, and overlap queries. One per Engine (Engine::physics()); the engine steps it in
// the physics phase after each step's FixedUpdate calls. No dynamics are simulated.
//
// Trigger rules:
//   - a pair reports when at least one of its two colliders is a trigger; no rigid body is
//     needed; two colliders on the same object never pair;
//   - OnTriggerEnter on the step the pair starts overlapping, OnTriggerStay on each later step
//     while it overlaps, OnTriggerExit on the first step it no longer does;
//   - each call goes to every enabled component of both objects; a's components get b's
//     collider and b's components get a's (a is the collider that joined the world first);
//   - a step computes all its events first and then delivers them in the order the pairs were
//     created; each event looks its pair up again, so hooks may move, enable, disable or
//     destroy anything, and an event whose pair is gone is dropped;
//   - a collider that leaves while overlapping (disabled, its object or an ancestor
//     deactivated, destroyed) ends its pairs at once, from its OnDisable: the other side gets
//     OnTriggerExit with the leaving collider, which is still alive then. Components of an
//     object that is going inactive get no calls. Nothing is delivered while the engine quits;
//   - the same scene and the same steps give the same event sequence.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/GridBroadPhase.h"
#include "engine/physics/TriggerPair.h"

namespace engine {

class Collider;
class Engine;

class PhysicsWorld {
public:
    // A world stepped by `engine` (it reads the engine's quitting state).
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step: finds the overlapping pairs, then delivers enter / stay / exit.
    void Step();

    // Colliders whose current shape overlaps the box, in the order they joined the world;
    // triggers only when `includeTriggers`. Tests every collider: cost grows with their number.
    std::vector<Collider*> OverlapBox(const Bounds& box, bool includeTriggers) const;
    // Colliders whose current shape overlaps the sphere (same rules as OverlapBox).
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, bool includeTriggers) const;

    // Broad-phase cell edge; zero or less picks it from the colliders at each step.
    void SetCellSize(float size) { broadPhase_.SetCellSize(size); }
    // Number of colliders taking part (enabled, on objects active in the hierarchy).
    std::size_t colliderCount() const { return colliders_.size(); }
    // Number of trigger pairs overlapping as of the last step.
    std::size_t pairCount() const { return pairs_.size(); }
    // Steps run so far.
    std::uint64_t stepCount() const { return step_; }

private:
    friend class Collider;
    using PairTable = std::unordered_map<PairKey, TriggerPair, PairKeyHash>;

    // From the collider's OnEnable / OnDisable / destructor.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Forget(Collider& c);
    void Unlist(Collider& c);

    void GatherShapes();
    void FindOverlaps();
    void Consider(std::uint32_t i, std::uint32_t j);
    void CollectExits();
    void DeliverEvents();
    void Erase(PairTable::iterator it);
    std::vector<Collider*> Query(const ColliderShape& shape, bool includeTriggers) const;

    Engine& engine_;
    std::vector<Collider*> colliders_;  // unlisted in OnDisable, so never dangling
    std::uint64_t joinCount_ = 0;
    std::uint64_t pairSerial_ = 0;
    std::uint64_t step_ = 0;
    bool stepping_ = false;
    PairTable pairs_;
    GridBroadPhase broadPhase_;
    std::vector<ColliderShape> shapes_;
    std::vector<Bounds> boxes_;
    std::vector<GridBroadPhase::Pair> candidates_;
    std::vector<TriggerEvent> events_;
};

}  // namespace engine
