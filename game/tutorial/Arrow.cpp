/*
 * Start fixes the origin and a random vertical offset; Update places the arrow afresh from both.
 */
#include "game/tutorial/Arrow.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void Arrow::Start() {
    positionDisplacement = {0, engine::GameRandom().Range(-MaxDisplacement, MaxDisplacement), 0};
    positionOrigin = transform().localPosition();
}

void Arrow::Update() {
    _timePassed += engine::Time().deltaTime;
    // Runs from 0 to 1 and back: 0.5 s and 1.5 s both give 0.5, half the offset.
    const float s = engine::Mathf::Clamp01(engine::Mathf::PingPong(_timePassed, 1.0f));
    transform().SetLocalPosition(positionOrigin + positionDisplacement * s);
}

}  // namespace Corvanith::GameName
