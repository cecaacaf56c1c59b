#include "game/ui/MoneyDisplayText.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void MoneyDisplayText::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    // The label on this object, when the level names none.
    if (_moneyText.IsUnset()) _moneyText = engine::Handle<engine::TextLabel>(GetComponent<engine::TextLabel>());
    _moneyConnection = _gameManager->OnMoneyChanged.Connect([this](int money) { OnMoneyChanged(money); });
    _text = std::make_unique<TweenableText>(_moneyText, BaseText);
    if (const engine::TextLabel* label = _moneyText.Get()) _fontSize = label->fontSize;
    _lastMoney = _gameManager->Money();
    OnMoneyChanged(_gameManager->Money());
    _text->SetCurrent(static_cast<float>(_gameManager->Money()));
}

void MoneyDisplayText::OnMoneyChanged(int money) {
    if (!_text) return;
    TweenableText* text = _text.get();
    // Earlier rolls are left running: each writes the label on its own updates until it ends.
    engine::DoFloat(
        this, [text] { return text->GetCurrent(); }, [text](float v) { text->SetCurrent(v); },
        static_cast<float>(money), RollSeconds)
        .SetEase(engine::Ease::OutCirc);
    if (money > _lastMoney) Punch();
    _lastMoney = money;
}

float MoneyDisplayText::PunchAt(float progress) {
    const float p = engine::Mathf::Clamp01(progress);
    constexpr float Peak = 0.25f;
    if (p < Peak) return 1.0f + PunchAmount * engine::EaseValue(engine::Ease::OutQuad, p / Peak);
    // OutBack from the peak down to 1 overshoots below 1 a little before settling.
    return 1.0f + PunchAmount * (1.0f - engine::EaseValue(engine::Ease::OutBack, (p - Peak) / (1.0f - Peak)));
}

// A punch during a punch starts over from the top: the size never stacks beyond one punch.
void MoneyDisplayText::Punch() {
    _punch.Kill();
    _punch = engine::DoFloat(
                 this, [] { return 0.0f; }, [this](float p) { SetPunchScale(PunchAt(p)); }, 1.0f, PunchSeconds)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { SetPunchScale(1.0f); });
}

void MoneyDisplayText::SetPunchScale(float scale) {
    _punchScale = scale;
    if (engine::TextLabel* label = _moneyText.Get()) label->fontSize = _fontSize * scale;
}

}  // namespace Corvanith::GameName
