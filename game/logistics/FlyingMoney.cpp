/*
 * Moves a bill along a curve of nested Lerps, from its start over a random arc point to one unit
 * above the collector, which is followed while it moves. The random values are drawn once in the
 * constructor; after that the pose depends only on the progress passed in and the collector's
 * position.
 */
#include "game/logistics/FlyingMoney.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Corvanith::GameName {

FlyingMoney::FlyingMoney(engine::Transform& target, engine::Transform& money, float range, float spin)
    : _money(&money), _target(&target), _start(money.position()), _lastTarget(target.position()) {
    engine::Random& random = engine::GameRandom();
    _spin = random.InsideUnitSphere() * (360.0f * spin);
    _arc = _start;
    _arc.x += range * (random.Range(0.0f, 1.0f) - 0.5f);
    _arc.z += range * (random.Range(0.0f, 1.0f) - 0.5f);
    _arc.y += range * random.Range(0.0f, 1.0f);
    _stagger = random.Range(0.0f, 1.0f) * 0.4f;
}

float FlyingMoney::StaggerProgress(float progress, float stagger) {
    // With stagger 0.4, progress 0.3 gives 0.3 / 0.6 = 0.5, and from 0.6 on the result stays at 1.
    return engine::Mathf::Clamp01(progress / (1.0f - stagger));
}

void FlyingMoney::SetProgress(float progress) {
    engine::Transform* money = _money.Get();
    if (!money) return;  // the bill was destroyed under the flight (the pile was refreshed)
    const float p = StaggerProgress(progress, _stagger);
    money->SetPosition(GetPositionAt(p));
    money->SetRotation(engine::Quaternion::Euler(_spin * p));
}

engine::Vector3 FlyingMoney::GetPositionAt(float t) {
    if (const engine::Transform* target = _target.Get()) _lastTarget = target->position();
    const float c = engine::Mathf::Clamp01(t);
    _a = engine::Vector3::Lerp(_start, _arc, c);
    const engine::Vector3 above = _lastTarget + engine::Vector3{0, 1, 0};
    // Squaring holds the second leg back, 0.25 at t 0.5, yet it still reaches 1 with the first, so
    // the flight ends exactly at `above`.
    _b = engine::Vector3::Lerp(_arc, above, std::min(t * t, 1.0f));
    _c = engine::Vector3::Lerp(_a, _b, c);
    return _c;
}

}  // namespace Corvanith::GameName
