/*
 * Composes a frame in two passes over the default framebuffer. DrawScene has to run first, because
 * it clears colour and depth; DrawOverlay then paints on top with the screen painter, choosing the
 * splash whenever FindSplash returns one and the HUD with the stick otherwise.
 */
#include "app/ui/GameView.h"

#include "app/render/GlApi.h"

#include "app/render/Font.h"
#include "app/render/SpriteAtlas.h"
#include "app/ui/Hud.h"
#include "app/ui/SplashScreen.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace app {
namespace {

std::unique_ptr<Font> LoadFont() {
    const std::string path = Font::FindDefault();
    try {
        if (!path.empty()) return std::make_unique<Font>(path, 64.0f);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
    // Reached both when no path was found and when loading the font threw, so an unreadable font
    // logs two warnings and yields a null font instead of stopping start-up.
    engine::Log::Warning("no DejaVu Sans font found; screen text is not drawn");
    return nullptr;
}

}  // namespace

GameView::GameView(engine::Engine& engine)
    : engine_(engine),
      scene_(std::make_unique<SceneRenderer>(engine.assets().Root() / "textures")),
      painter_(std::make_unique<ScreenPainter>(LoadFont(), std::make_unique<SpriteAtlas>(engine.assets()))) {}

void GameView::DrawScene(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.53f, 0.66f, 0.78f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_->Draw(engine_.scenes(), width, height);
}

void GameView::DrawOverlay(int width, int height, float pixelScale, const VirtualJoystick& stick) {
    painter_->Begin(width, height);
    if (auto splash = FindSplash(engine_.scenes())) {
        DrawSplash(*painter_, *splash, width, height);
    } else {
        DrawHud(*painter_, HudInput{pixelScale}, width, height);
        DrawJoystick(*painter_, stick, pixelScale);
    }
    painter_->Flush();
}

}  // namespace app
