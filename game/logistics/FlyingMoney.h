#pragma once
// The flight of one bill from a money pile to its collector: an arc over a random control point
// near the bill, a random spin, and a random head start so the bills arrive spread out.

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

class FlyingMoney {
public:
    // Draws the bill's spin, arc point and stagger from the game's random source, in that order.
    FlyingMoney(engine::Transform& target, engine::Transform& money, float range, float spin);

    // Places and turns the bill for `progress` seconds into the collection.
    void SetProgress(float progress);
    // Progress with the head start: the bill arrives after (1 - stagger) and stays there.
    static float StaggerProgress(float progress, float stagger);

    float Stagger() const { return _stagger; }
    const engine::Vector3& Arc() const { return _arc; }
    const engine::Vector3& Spin() const { return _spin; }
    const engine::Vector3& StartPosition() const { return _start; }

private:
    engine::Vector3 GetPositionAt(float t);

    engine::Handle<engine::Transform> _money;
    engine::Handle<engine::Transform> _target;
    engine::Vector3 _arc;
    engine::Vector3 _spin;
    engine::Vector3 _start;
    engine::Vector3 _a, _b, _c;
    engine::Vector3 _lastTarget;  // where the collector was last seen, should it be destroyed
    float _stagger = 0.0f;
};

}  // namespace Corvanith::GameName
