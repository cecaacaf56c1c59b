#include "app/ui/Hud.h"

#include <string>

#include "app/input/VirtualJoystick.h"
#include "app/render/LastView.h"
#include "app/render/ScreenPainter.h"
#include "app/ui/RichTextPainter.h"
#include "app/ui/UiModelOverlay.h"
#include "engine/loop/Engine.h"

namespace app {

void DrawHud(ScreenPainter& painter, const HudInput& hud, int width, int height) {
    const float s = hud.pixelScale;
    const std::string money = std::to_string(hud.money);
    const float size = 34.0f * s, pad = 16.0f * s;
    const float textWidth = painter.TextWidth(money, size);
    const float boxW = textWidth + size * 1.9f, boxH = size * 1.4f;
    const float x = float(width) - boxW - pad, y = pad;
    painter.Rect(x, y, boxW, boxH, {0.05f, 0.07f, 0.1f, 0.55f});
    painter.Disc(x + boxH * 0.5f, y + boxH * 0.5f, size * 0.45f, kCoinColor);
    painter.Text(money, x + size * 1.3f, y + size * 0.2f, size, {1.0f, 1.0f, 1.0f, 1.0f});
    // The live engine's scenes: the HUD is drawn from its frame loop.
    if (engine::Engine* live = engine::Engine::TryCurrent())
        DrawUiModel(painter, live->scenes(), UiModelFrame{width, height, s, LastSceneView()});
}

void DrawJoystick(ScreenPainter& painter, const VirtualJoystick& stick, float pixelScale) {
    if (!stick.isHeld()) return;
    const engine::Vector2 base = stick.base() * pixelScale, knob = stick.knob() * pixelScale;
    const float radius = stick.config().radius * pixelScale;
    painter.Disc(base.x, base.y, radius, {1.0f, 1.0f, 1.0f, 0.18f});
    painter.Disc(knob.x, knob.y, radius * 0.45f, {1.0f, 1.0f, 1.0f, 0.55f});
}

}  // namespace app
