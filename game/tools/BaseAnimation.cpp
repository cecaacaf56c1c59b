/*
 * The level's age is tested once, in Start, so an early start skips the play rather than delaying
 * it.
 */
#include "game/tools/BaseAnimation.h"

#include "engine/loop/Engine.h"

namespace Corvanith::GameName {

void BaseAnimation::Start() {
    if (_playOnStart && engine::Time().timeSinceLevelLoad > 1.0f) Play();
}

}  // namespace Corvanith::GameName
