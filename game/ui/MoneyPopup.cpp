/*
 * Drives a popup from one tween that runs progress from 0 to 1 over the lifetime. Each update goes
 * through Apply, which works out position, size and opacity from progress and the values saved by
 * OnCreate and Show, so nothing accumulates between frames. OnCreate has to run before Show, which
 * needs the label handle to write the text.
 */
#include "game/ui/MoneyPopup.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "game/ui/TweenableText.h"

namespace Corvanith::GameName {

namespace {
// The pop: up to this size by PopEnd of the life, back to 1 by SettleEnd.
constexpr float PopSize = 1.3f, PopStart = 0.6f, PopEnd = 0.1f, SettleEnd = 0.25f;
}  // namespace

void MoneyPopup::OnCreate() {
    _label = engine::Handle<engine::TextLabel>(GetComponent<engine::TextLabel>());
    // Saved before Apply changes them, since each update scales these values and not the label's
    // last ones.
    if (const engine::TextLabel* label = _label.Get()) {
        _color = label->color;
        _fontSize = label->fontSize;
    }
}

// With fadeFrom 0.55 the result is 0.6 at progress 0, 1.3 at 0.1, 1 from 0.25 to 0.55, and 0.5 at
// the end.
float MoneyPopup::SizeAt(float progress, float fadeFrom) {
    const float p = engine::Mathf::Clamp01(progress);
    float size = 1.0f;
    if (p < PopEnd)
        size = PopStart + (PopSize - PopStart) * engine::EaseValue(engine::Ease::OutQuad, p / PopEnd);
    else if (p < SettleEnd)
        size = PopSize +
               (1.0f - PopSize) * engine::EaseValue(engine::Ease::InOutQuad, (p - PopEnd) / (SettleEnd - PopEnd));
    // The coin does not fade with the text colour, so the whole label shrinks as it fades.
    return size * (0.5f + 0.5f * OpacityAt(p, fadeFrom));
}

float MoneyPopup::OpacityAt(float progress, float fadeFrom) {
    const float p = engine::Mathf::Clamp01(progress);
    // A fadeFrom of 1 or more never fades, which also keeps the divisor below above zero. With
    // 0.55, progress 0.775 gives 1 - 0.225 / 0.45 = 0.5.
    if (p <= fadeFrom || fadeFrom >= 1.0f) return 1.0f;
    return 1.0f - (p - fadeFrom) / (1.0f - fadeFrom);
}

float MoneyPopup::Age() const { return engine::Time().time - _shownAt; }

void MoneyPopup::Show(int amount) {
    _amount = amount;
    _start = transform().position();
    _shownAt = engine::Time().time;
    WriteText();
    Apply(0.0f);
    // On a repeated Show, the earlier tween's completion would destroy the object in the middle of
    // the new run.
    _life.Kill();
    _life = engine::DoFloat(
                this, [] { return 0.0f; }, [this](float p) { Apply(p); }, 1.0f, std::max(0.0f, _lifetime))
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { engine::Destroy(&gameObject()); });
}

void MoneyPopup::Add(int amount) {
    _amount += amount;
    WriteText();
}

void MoneyPopup::WriteText() {
    if (engine::TextLabel* label = _label.Get())
        label->text = TweenableText::Format(BaseText, static_cast<float>(_amount));
}

void MoneyPopup::Apply(float progress) {
    // The rise slows towards its end: with _rise at 1.2, half the life already covers 0.9.
    const float risen = _rise * engine::EaseValue(engine::Ease::OutQuad, engine::Mathf::Clamp01(progress));
    transform().SetPosition(_start + engine::Vector3{0.0f, risen, 0.0f});
    _sizeFactor = SizeAt(progress, _fadeFrom);
    engine::TextLabel* label = _label.Get();
    if (!label) return;
    label->fontSize = _fontSize * _sizeFactor;
    label->color = _color;
    label->color.a = _color.a * OpacityAt(progress, _fadeFrom);
}

}  // namespace Corvanith::GameName
