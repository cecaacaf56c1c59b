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
//     created (pairs created in the same step: in the order their colliders joined the world,
//     by the first side, then the second); each event looks its pair up again, so hooks may
//     move, enable, disable or destroy anything, and an event whose pair is gone is dropped;
//   - a collider that leaves while overlapping (disabled, its object or an ancestor
//     deactivated, destroyed) ends its pairs at once, from its OnDisable: the other side gets
//     OnTriggerExit with the leaving collider, which is still alive then. Components of an
//     object that is going inactive get no calls. Nothing is delivered while the engine quits;
//   - the same scene and the same steps give the same event sequence.
//
// Cost: a step compares each collider's shape settings and transform chain with those of the
// last step (ShapeInputs), computing the world shape only when they differ; only colliders
// whose world shape or trigger flag changed, and new ones, are re-binned in the grid and
// tested against their neighbours. A pair of two colliders that both
// stood still keeps its state without a test. Ending a collider's pairs visits its own pairs.
// A collider that stood still for a step has its transform watched ("asleep"): until the
// transform says its pose went stale, a step reads only the collider's own settings and flag.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/IncrementalGrid.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/ShapeInputs.h"
#include "engine/physics/TriggerPair.h"

namespace engine {

class Collider;
class Engine;
class Transform;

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
    // triggers only when `includeTriggers`. Visits every collider: cost grows with their number,
    // but a collider whose settings and pose are those of the last step reuses that step's shape.
    std::vector<Collider*> OverlapBox(const Bounds& box, bool includeTriggers) const;
    // The same into `found` (cleared first), which keeps its storage from call to call.
    void OverlapBox(const Bounds& box, bool includeTriggers, std::vector<Collider*>& found) const;
    // Colliders whose current shape overlaps the sphere (same rules as OverlapBox).
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, bool includeTriggers) const;
    void OverlapSphere(Vector3 center, float radius, bool includeTriggers, std::vector<Collider*>& found) const;

    // Broad-phase cell edge; zero or less picks it from the colliders (again whenever their
    // number has doubled or halved since).
    void SetCellSize(float size);
    // The cell edge the grid uses now (0 before the first step with colliders).
    float cellSize() const { return gridFor_ ? grid_.cellSize() : 0.0f; }
    // Number of colliders taking part (enabled, on objects active in the hierarchy).
    std::size_t colliderCount() const { return colliders_.size(); }
    // Number of trigger pairs overlapping as of the last step.
    std::size_t pairCount() const { return pairs_.size(); }
    // Colliders re-binned and tested in the last step (moved, changed, or new).
    std::size_t movedCount() const { return movedList_.size(); }
    // Steps run so far.
    std::uint64_t stepCount() const { return step_; }

private:
    friend class Collider;

    // From the collider's OnEnable / OnDisable / destructor.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Forget(Collider& c);
    void Unlist(Collider& c);

    void Refresh();
    bool SameLocalShape(std::uint32_t slot, const Collider& c) const;
    // Transform::onWatchedPoseStale: wakes the sleeping colliders of the transform's object.
    static void PoseStale(Transform& t);
    void FitGrid();
    void PlaceMoved();
    void FindOverlaps();
    void Consider(std::uint32_t i, std::uint32_t j);
    void NumberNewPairs();
    void CollectEvents();
    void DeliverEvents();
    void PrefetchFor(std::size_t event) const;
    void Query(const ColliderShape& shape, bool includeTriggers, std::vector<Collider*>& found) const;
    bool KeptShapeHolds(std::uint32_t slot, const Collider& c) const;

    Engine& engine_;
    // Per slot (the collider's index): the collider, its shape and trigger flag as of the last
    // step, and whether it moved in the current one. Unlisted in OnDisable, so never dangling.
    std::vector<Collider*> colliders_;
    std::vector<ColliderShape> shapes_;
    std::vector<const Transform*> transforms_;  // each collider's object's (it never changes)
    std::vector<ShapeInputs> inputs_;
    std::vector<std::uint8_t> triggers_;
    std::vector<std::uint8_t> moved_;
    std::vector<std::uint8_t> asleep_;  // its transform is watched and its pose unchanged
    std::vector<std::uint8_t> kinds_;   // ShapeKind: how its settings are compared
    std::vector<std::uint32_t> movedList_;
    std::uint64_t joinCount_ = 0;
    std::uint64_t pairSerial_ = 0;
    std::uint64_t step_ = 0;
    bool stepping_ = false;
    PairTable pairs_;
    IncrementalGrid grid_;
    float cellSizeSetting_ = 0.0f;
    std::size_t gridFor_ = 0;  // colliders when the grid's cell size was picked (0: not yet)
    std::vector<Bounds> boxes_;
    std::vector<float> scratch_;
    std::vector<std::uint32_t> newPairs_;
    std::vector<TriggerEvent> events_;
    std::deque<std::vector<TriggerEvent>> exitBuffers_;  // one per nested removal
    std::size_t removalDepth_ = 0;
};

}  // namespace engine
