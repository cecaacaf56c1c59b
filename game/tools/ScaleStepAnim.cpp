#include "game/tools/ScaleStepAnim.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Corvanith::GameName {

void ScaleStepAnim::PlayFrom(std::size_t first) {
    // A new sequence every call: a pulse during a pulse drives the scale together with it.
    engine::SequenceRef sequence = engine::MakeSequence();
    for (std::size_t i = first; i < _steps.size(); ++i)
        sequence.Append(engine::DoScale(transform(), _steps[i].Scale, _steps[i].Duration).SetEase(_steps[i].Ease));
    sequence.Play();
}

}  // namespace Corvanith::GameName
