#pragma once
// Screen text and widgets over the game view: the UI model's labels, images and buttons (the
// level's own money counter among them, see UiModelOverlay), and the floating stick.

namespace app {

class ScreenPainter;
class VirtualJoystick;

struct HudInput {
    // Drawable pixels per window coordinate (2 on a high-DPI screen).
    float pixelScale = 1.0f;
};

// Paints the game's screen overlay for a `width` x `height` target.
void DrawHud(ScreenPainter& painter, const HudInput& hud, int width, int height);
// Paints the stick while a pointer steers (window coordinates scaled by pixelScale).
void DrawJoystick(ScreenPainter& painter, const VirtualJoystick& stick, float pixelScale);

}  // namespace app
