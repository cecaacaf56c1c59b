#include "app/ui/Hud.h"

#include "app/input/VirtualJoystick.h"
#include "app/render/LastView.h"
#include "app/render/ScreenPainter.h"
#include "app/ui/RichTextPainter.h"
#include "app/ui/UiModelOverlay.h"
#include "engine/loop/Engine.h"

namespace app {

void DrawHud(ScreenPainter& painter, const HudInput& hud, int width, int height) {
    // The live engine's scenes: the HUD is drawn from its frame loop. The money counter is a
    // label of the level (its rolling balance), not something the front end makes up.
    if (engine::Engine* live = engine::Engine::TryCurrent())
        DrawUiModel(painter, live->scenes(), UiModelFrame{width, height, hud.pixelScale, LastSceneView()});
}

void DrawJoystick(ScreenPainter& painter, const VirtualJoystick& stick, float pixelScale) {
    if (!stick.isHeld()) return;
    const engine::Vector2 base = stick.base() * pixelScale, knob = stick.knob() * pixelScale;
    const float radius = stick.config().radius * pixelScale;
    painter.Disc(base.x, base.y, radius, {1.0f, 1.0f, 1.0f, 0.18f});
    painter.Disc(knob.x, knob.y, radius * 0.45f, {1.0f, 1.0f, 1.0f, 0.55f});
}

}  // namespace app
