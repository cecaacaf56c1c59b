#pragma once
// Draws the engine's UI model over the game view: first every active world-space TextLabel,
// projected through the scene's view; then the screen controls (Image, Button, screen-space
// TextLabel) of every active object in hierarchy order, parents before children, each in
// its rectangle of the screen layout (engine/ui/UiLayout.h).

#include <optional>

#include "app/render/ViewCamera.h"

namespace engine {
class SceneManager;
}

namespace app {

class ScreenPainter;

struct UiModelFrame {
    // Drawable pixels of the target.
    int width = 1, height = 1;
    // Drawable pixels per window coordinate; the screen layout is in window coordinates, the
    // same units the pointer reports.
    float pixelScale = 1.0f;
    // The scene's view this frame; world labels are skipped without one.
    std::optional<ViewCamera> view;
};

// Queues the labels, images and buttons of every loaded scene into `painter`.
void DrawUiModel(ScreenPainter& painter, const engine::SceneManager& scenes, const UiModelFrame& frame);

}  // namespace app
