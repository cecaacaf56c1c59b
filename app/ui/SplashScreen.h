#pragma once
// The start-up splash: while the bootstrap scene's loader waits for the main scene, its clip
// is drawn as an animated title card with the background load's progress.

#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace app {

class ScreenPainter;

// What the splash shows in one frame.
struct SplashState {
    std::string title;
    // Playback position and length of the clip, seconds.
    double clipTime = 0.0;
    double clipLength = 0.0;
    // Progress of the background load, 0..1 (0 before it starts).
    float loadProgress = 0.0f;
};

// The splash to show now: a loader whose load has not activated sits in a loaded scene.
std::optional<SplashState> FindSplash(const engine::SceneManager& scenes);
// Paints the splash over the whole `width` x `height` target.
void DrawSplash(ScreenPainter& painter, const SplashState& splash, int width, int height);

}  // namespace app
