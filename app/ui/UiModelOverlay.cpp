#include "app/ui/UiModelOverlay.h"

#include <glm/glm.hpp>

#include "app/render/ScreenPainter.h"
#include "app/ui/RichTextPainter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

namespace app {
namespace {

// Text height for fontSize 1: world units in the world, reference pixels on screen.
constexpr float kWorldTextHeight = 0.5f;
constexpr float kScreenTextHeight = 32.0f;
constexpr float kButtonTextFraction = 0.5f;
// How much of its colour a control that cannot be used keeps.
constexpr float kDimmedAlpha = 0.45f;

// A rectangle in drawable pixels.
struct PixelRect {
    float x, y, w, h;
};

// The point in drawable pixels, or nothing when it lies behind the eye.
std::optional<glm::vec2> Project(const ViewCamera& view, glm::vec3 world, const UiModelFrame& frame) {
    const glm::vec4 clip = view.ViewProjection() * glm::vec4{world, 1.0f};
    if (clip.w <= 1e-5f) return std::nullopt;
    const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return glm::vec2{(ndc.x * 0.5f + 0.5f) * float(frame.width), (0.5f - ndc.y * 0.5f) * float(frame.height)};
}

engine::Vector2 WindowSize(const UiModelFrame& frame) {
    return {float(frame.width) / frame.pixelScale, float(frame.height) / frame.pixelScale};
}

PixelRect ToPixels(const engine::ScreenRect& r, float s) {
    return {r.min.x * s, r.min.y * s, r.size.x * s, r.size.y * s};
}

// Draws the runs centred on (cx, cy).
void DrawCentred(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float cx, float cy, float size,
                 float alpha = 1.0f) {
    const float width = RichTextWidth(painter, runs, size);
    DrawRichText(painter, runs, cx - width * 0.5f, cy - size * 0.5f, size, alpha);
}

// Draws the runs inside `r`, vertically centred, shrunk to keep a margin of half a line.
void DrawInRect(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, const PixelRect& r, float size,
                engine::TextAlignment alignment, float alpha) {
    const float margin = size * 0.25f, room = r.w - 2.0f * margin;
    const float natural = RichTextWidth(painter, runs, size);
    if (natural > room && natural > 0.0f) size *= std::max(room, 0.0f) / natural;
    const float width = RichTextWidth(painter, runs, size);
    float x = r.x + (r.w - width) * 0.5f;
    if (alignment == engine::TextAlignment::Left) x = r.x + margin;
    if (alignment == engine::TextAlignment::Right) x = r.x + r.w - margin - width;
    DrawRichText(painter, runs, x, r.y + (r.h - size) * 0.5f, size, alpha);
}

void DrawWorldLabel(ScreenPainter& painter, const engine::TextLabel& label, const UiModelFrame& frame) {
    if (!frame.view) return;
    const engine::Vector3 p = label.transform().position();
    const glm::vec3 at{p.x, p.y, p.z};
    // The camera's up axis, so the text stands upright facing the viewer at any angle.
    const glm::mat4& v = frame.view->view;
    const glm::vec3 up{v[0][1], v[1][1], v[2][1]};
    const auto centre = Project(*frame.view, at, frame);
    const auto top = Project(*frame.view, at + up * (label.fontSize * kWorldTextHeight), frame);
    if (!centre || !top) return;
    const float size = glm::length(*top - *centre);
    if (size < 1.0f) return;
    DrawCentred(painter, engine::ParseRichText(label.text, label.color), centre->x, centre->y, size);
}

void DrawScreenLabel(ScreenPainter& painter, const engine::TextLabel& label, const UiModelFrame& frame) {
    const float s = frame.pixelScale;
    const std::vector<engine::RichRun> runs = engine::ParseRichText(label.text, label.color);
    const engine::GameObject& object = label.gameObject();
    if (!engine::UiLayout::IsLaidOut(object)) {
        const engine::Vector3 p = label.transform().position();
        DrawCentred(painter, runs, p.x * s, p.y * s, label.fontSize * kScreenTextHeight * s);
        return;
    }
    const engine::Vector2 window = WindowSize(frame);
    const float size = label.fontSize * kScreenTextHeight * engine::UiLayout::Scale(object, window) * s;
    DrawInRect(painter, runs, ToPixels(engine::UiLayout::RectOf(object, window), s), size, label.alignment, 1.0f);
}

void DrawImage(ScreenPainter& painter, const engine::Image& image, const PixelRect& r, float alpha) {
    engine::Color tint = image.color;
    tint.a *= alpha;
    if (!painter.Sprite(image.sprite, r.x, r.y, r.w, r.h, tint)) painter.Rect(r.x, r.y, r.w, r.h, tint);
}

// The button's own frame is drawn only when no Image on its object stands for it.
void DrawButton(ScreenPainter& painter, const engine::Button& button, const PixelRect& r, bool framed, float scale) {
    const float alpha = button.interactable ? 1.0f : kDimmedAlpha, edge = 2.0f * scale;
    if (framed) {
        painter.Rect(r.x, r.y, r.w, r.h, {0.04f, 0.05f, 0.08f, 0.7f * alpha});
        painter.Rect(r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge, {0.16f, 0.45f, 0.78f, alpha});
    }
    DrawInRect(painter, engine::ParseRichText(button.label), r, r.h * kButtonTextFraction,
               engine::TextAlignment::Center, alpha);
}

// Calls `draw` on every active and enabled T of the object. The object's own list, not
// GetComponents: this runs for every object every frame and must not allocate.
template <class T, class F>
void EachLive(const engine::GameObject& object, F&& draw) {
    for (const auto& component : object.Components())
        if (const T* c = dynamic_cast<const T*>(component.get()); c && c->isActiveAndEnabled()) draw(*c);
}

template <class T>
const T* FirstLive(const engine::GameObject& object) {
    for (const auto& component : object.Components())
        if (const T* c = dynamic_cast<const T*>(component.get()); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// One object's screen controls: its image, then its button, then its labels.
void DrawScreenObject(ScreenPainter& painter, const engine::GameObject& object, const UiModelFrame& frame) {
    const engine::Image* image = FirstLive<engine::Image>(object);
    const engine::Button* button = FirstLive<engine::Button>(object);
    if (image || button) {
        const engine::Vector2 window = WindowSize(frame);
        const PixelRect r = ToPixels(engine::UiLayout::RectOf(object, window), frame.pixelScale);
        const float alpha = button && !button->interactable ? kDimmedAlpha : 1.0f;
        if (image) DrawImage(painter, *image, r, alpha);
        if (button) DrawButton(painter, *button, r, !image, engine::UiLayout::Scale(object, window) * frame.pixelScale);
    }
    EachLive<engine::TextLabel>(object, [&](const engine::TextLabel& label) {
        if (label.screenSpace) DrawScreenLabel(painter, label, frame);
    });
}

}  // namespace

void DrawUiModel(ScreenPainter& painter, const engine::SceneManager& scenes, const UiModelFrame& frame) {
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        for (const engine::GameObject* object : scenes.GetSceneAt(i).AllObjects())
            EachLive<engine::TextLabel>(*object, [&](const engine::TextLabel& label) {
                if (!label.screenSpace) DrawWorldLabel(painter, label, frame);
            });
    // Screen controls over the world labels of every scene, parents before children: the order
    // in which UiInput finds the topmost button.
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        for (const engine::GameObject* object : scenes.GetSceneAt(i).AllObjects())
            if (object->activeInHierarchy()) DrawScreenObject(painter, *object, frame);
}

}  // namespace app
