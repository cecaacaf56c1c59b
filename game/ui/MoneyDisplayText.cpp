#include "game/ui/MoneyDisplayText.h"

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
}

}  // namespace Corvanith::GameName
