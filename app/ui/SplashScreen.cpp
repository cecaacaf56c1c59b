/*
 * Finds a pending level load and paints a loading card for it. FindSplash searches the loaded
 * scenes for an active loader whose load is not done, and Describe gathers the clip and progress
 * into a SplashState; DrawSplash then works from that state alone. Nothing is kept between frames:
 * all motion comes from clipTime, so the animation stands still whenever the clip does.
 */
#include "app/ui/SplashScreen.h"

#include <algorithm>
#include <cmath>

#include "app/render/ScreenPainter.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/VideoPlayer.h"
#include "framework/bootstrap/LoadGameScene.h"

namespace app {
namespace {

using Corvanith::Lite::Bootstrap::LoadGameScene;

SplashState Describe(const engine::Scene& scene, const LoadGameScene& loader) {
    SplashState state;
    // The first player with a clip wins, wherever it sits in the loader's scene; without one the
    // title stays empty and both clip times stay 0.
    for (engine::GameObject* object : scene.AllObjects())
        if (auto* player = object->GetComponent<engine::VideoPlayer>(); player && player->clip) {
            state.title = player->clip->title;
            state.clipTime = player->time();
            state.clipLength = player->length();
            break;
        }
    if (const auto& load = loader.SceneLoad()) state.loadProgress = load->progress();
    return state;
}

}  // namespace

std::optional<SplashState> FindSplash(const engine::SceneManager& scenes) {
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i) {
        const engine::Scene& scene = scenes.GetSceneAt(i);
        for (engine::GameObject* object : scene.AllObjects()) {
            const auto* loader = object->GetComponent<LoadGameScene>();
            if (!loader || !object->activeInHierarchy()) continue;
            // A loader that has not begun its load still counts, so the splash shows before there
            // is any progress.
            if (loader->SceneLoad() && loader->SceneLoad()->isDone()) continue;
            return Describe(scene, *loader);
        }
    }
    return std::nullopt;
}

void DrawSplash(ScreenPainter& painter, const SplashState& splash, int width, int height) {
    const float w = float(width), h = float(height);
    const float t = float(splash.clipTime);
    // A slow colour drift and a row of pulsing crates stand in for the clip's frames.
    const float drift = 0.5f + 0.5f * std::sin(t * 1.3f);
    painter.Rect(0, 0, w, h, engine::Color::Lerp({0.10f, 0.14f, 0.22f}, {0.16f, 0.11f, 0.24f}, drift));
    painter.Rect(0, h * 0.62f, w, h * 0.38f, {0.07f, 0.09f, 0.15f, 0.8f});
    const float size = h * 0.045f;
    for (int i = 0; i < 7; ++i) {
        // Cutting off the sine's negative half rests a crate on the band's top edge between hops;
        // the 0.6 phase step makes each crate trail its left neighbour by 0.15 s (0.6 / 4).
        const float bounce = std::max(0.0f, std::sin(t * 4.0f - float(i) * 0.6f)) * size * 0.8f;
        // Crate 3 is centred; at h = 1000 crates are 45 pixels wide and 72 apart.
        const float x = w * 0.5f + (float(i) - 3.0f) * size * 1.6f - size * 0.5f;
        painter.Rect(x, h * 0.62f - size - bounce, size, size, {0.95f, 0.62f + 0.04f * float(i), 0.18f, 1.0f});
    }
    // Grows from 96% to full size in the first second; the width is measured at this size, so the
    // title stays centred.
    const float titleSize = h * 0.12f * (0.96f + 0.04f * std::min(1.0f, t));
    const float fade = std::clamp(t / 0.6f, 0.0f, 1.0f);
    const float titleWidth = painter.TextWidth(splash.title, titleSize);
    painter.Text(splash.title, (w - titleWidth) * 0.5f, h * 0.30f, titleSize, {1.0f, 0.97f, 0.9f, fade});
    const float barW = w * 0.5f, barH = std::max(4.0f, h * 0.012f), barX = (w - barW) * 0.5f, barY = h * 0.82f;
    painter.Rect(barX, barY, barW, barH, {1.0f, 1.0f, 1.0f, 0.18f});
    painter.Rect(barX, barY, barW * std::clamp(splash.loadProgress, 0.0f, 1.0f), barH, {0.98f, 0.75f, 0.25f, 1.0f});
    if (splash.clipLength > 0.0) {
        const float played = float(std::clamp(splash.clipTime / splash.clipLength, 0.0, 1.0));
        painter.Rect(barX, barY + barH * 2.0f, barW * played, std::max(2.0f, barH * 0.3f), {1.0f, 1.0f, 1.0f, 0.45f});
    }
    const std::string label = "Loading";
    const float labelSize = h * 0.03f;
    painter.Text(label, (w - painter.TextWidth(label, labelSize)) * 0.5f, barY - labelSize * 1.6f, labelSize,
                 {1.0f, 1.0f, 1.0f, 0.7f});
}

}  // namespace app
