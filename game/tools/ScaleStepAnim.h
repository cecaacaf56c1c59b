#pragma once
// A chain of scale steps on the object's own transform: by default it vanishes, stretches wide,
// then tall, then springs back to full size (0.7 s). Pulse leaves out the first step.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "game/tools/BaseAnimation.h"

namespace Corvanith::GameName {

class ScaleStepAnim : public BaseAnimation {
public:
    struct StepSettings {
        float Duration = 0.0f;
        engine::Ease Ease = engine::Ease::OutQuad;
        engine::Vector3 Scale{1, 1, 1};

        static void Describe(auto& type) {
            type.Field("Duration", &StepSettings::Duration);
            type.Field("Ease", &StepSettings::Ease);
            type.Field("Scale", &StepSettings::Scale);
        }
    };

    // Plays every step from the first.
    void Play() override { PlayFrom(0); }
    // Plays every step but the first.
    void Pulse() { PlayFrom(1); }

    const std::vector<StepSettings>& Steps() const { return _steps; }

    static void Describe(auto& type) {
        BaseAnimation::Describe(type);
        type.Field("_steps", &ScaleStepAnim::_steps);
    }

private:
    void PlayFrom(std::size_t first);

    std::vector<StepSettings> _steps{
        {0.0f, engine::Ease::Flash, {0, 0, 0}},
        {0.1f, engine::Ease::OutQuint, {2, 0.3f, 0.3f}},
        {0.1f, engine::Ease::InOutQuint, {0.3f, 2, 0.6f}},
        {0.5f, engine::Ease::OutElastic, {1, 1, 1}},
    };
};

}  // namespace Corvanith::GameName
