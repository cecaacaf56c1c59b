#pragma once
// Answers a refusal on the pad that refused: its renderer's colour swings to the flash colour and
// back while its mesh shakes sideways, then colour and mesh centre are put back exactly. Only the
// drawing moves: the pad's transform, and with it its trigger, stays where it is. A refusal of a
// pad that is still flashing starts its flash over from the colour it had before the first.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

class RefusalFlash : public engine::Component {
public:
    // Flashes the renderer on the pad's object, else the first active one below it.
    void Flash(engine::Transform& pad);
    bool IsFlashing(const engine::Renderer& renderer) const;
    float Duration() const { return _duration; }

    // How far to the flash colour at `progress` (0 to 1): 0 at both ends, whole in the middle.
    static float FlashAt(float progress);
    // The sideways shake at `seconds` into a flash of `duration`, as a fraction of the distance.
    static float ShakeAt(float seconds, float duration);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("_flashColor", &RefusalFlash::_flashColor);
        type.Field("_duration", &RefusalFlash::_duration);
        type.Field("_shakeDistance", &RefusalFlash::_shakeDistance);
    }

private:
    struct Running {
        engine::Handle<engine::Renderer> renderer;
        engine::Color color;
        engine::Vector3 center;
        float startedAt = 0.0f;
    };
    static void Restore(const Running& flash);

    engine::Color _flashColor{0.95f, 0.12f, 0.1f, 1.0f};
    float _duration = 0.6f;
    float _shakeDistance = 0.08f;
    std::vector<Running> _running;
    engine::EventConnection _refusedConnection;
};

}  // namespace Corvanith::GameName
