#include "app/ui/UiModelOverlay.h"

#include <glm/glm.hpp>

#include "app/render/ScreenPainter.h"
#include "app/ui/RichTextPainter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiInput.h"

namespace app {
namespace {

// Text height for fontSize 1: world units in the world, window coordinates on screen.
constexpr float kWorldTextHeight = 0.5f;
constexpr float kScreenTextHeight = 32.0f;
constexpr float kButtonTextFraction = 0.5f;

// The point in drawable pixels, or nothing when it lies behind the eye.
std::optional<glm::vec2> Project(const ViewCamera& view, glm::vec3 world, const UiModelFrame& frame) {
    const glm::vec4 clip = view.ViewProjection() * glm::vec4{world, 1.0f};
    if (clip.w <= 1e-5f) return std::nullopt;
    const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return glm::vec2{(ndc.x * 0.5f + 0.5f) * float(frame.width), (0.5f - ndc.y * 0.5f) * float(frame.height)};
}

// Draws the runs centred on (cx, cy).
void DrawCentred(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float cx, float cy, float size,
                 float alpha = 1.0f) {
    const float width = RichTextWidth(painter, runs, size);
    DrawRichText(painter, runs, cx - width * 0.5f, cy - size * 0.5f, size, alpha);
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
    const engine::Vector3 p = label.transform().position();
    const float s = frame.pixelScale;
    DrawCentred(painter, engine::ParseRichText(label.text, label.color), p.x * s, p.y * s,
                label.fontSize * kScreenTextHeight * s);
}

void DrawButton(ScreenPainter& painter, const engine::Button& button, const UiModelFrame& frame) {
    const float s = frame.pixelScale;
    const engine::ScreenRect r = button.Rect({float(frame.width) / s, float(frame.height) / s});
    const float alpha = button.interactable ? 1.0f : 0.45f;
    const float x = r.min.x * s, y = r.min.y * s, w = r.size.x * s, h = r.size.y * s, edge = 2.0f * s;
    painter.Rect(x, y, w, h, {0.04f, 0.05f, 0.08f, 0.7f * alpha});
    painter.Rect(x + edge, y + edge, w - 2 * edge, h - 2 * edge, {0.16f, 0.45f, 0.78f, alpha});
    const std::vector<engine::RichRun> runs = engine::ParseRichText(button.label);
    // Long labels shrink to keep a margin inside the button rather than spill over its edge.
    float size = h * kButtonTextFraction;
    const float width = RichTextWidth(painter, runs, size), room = w - 2.0f * size * 0.5f;
    if (width > room && width > 0.0f) size *= room / width;
    DrawCentred(painter, runs, x + w * 0.5f, y + h * 0.5f, size, alpha);
}

}  // namespace

void DrawUiModel(ScreenPainter& painter, const engine::SceneManager& scenes, const UiModelFrame& frame) {
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        for (engine::GameObject* object : scenes.GetSceneAt(i).AllObjects())
            for (const engine::TextLabel* label : object->GetComponents<engine::TextLabel>()) {
                if (!label->isActiveAndEnabled()) continue;
                label->screenSpace ? DrawScreenLabel(painter, *label, frame) : DrawWorldLabel(painter, *label, frame);
            }
    // Buttons go on top of every label, in the order UiInput picks the topmost.
    for (const engine::Button* button : engine::UiInput::Collect(scenes)) DrawButton(painter, *button, frame);
}

}  // namespace app
