#pragma once
// The heads-up money counter: the coin and the balance, rolling to each new balance over one
// second (fast at first, slowing at the end). It shows the balance at once when the level starts.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/TweenableText.h"

namespace Corvanith::GameName {

class GameManager;

class MoneyDisplayText : public engine::Component {
public:
    // The label's format: the coin sprite, then the amount.
    static constexpr const char* BaseText = "<sprite=\"text-sprites\" index=0> {0}";
    static constexpr float RollSeconds = 1.0f;

    void OnMoneyChanged(int money);
    // The number the label shows now (before rounding).
    float Shown() const { return _text ? _text->GetCurrent() : 0.0f; }

    static void Describe(auto& type) {
        type.Construct(&MoneyDisplayText::Construct);
        type.Field("_moneyText", &MoneyDisplayText::_moneyText);
    }

private:
    void Construct(GameManager* gameManager);

    GameManager* _gameManager = nullptr;
    engine::Handle<engine::TextLabel> _moneyText;
    std::unique_ptr<TweenableText> _text;
    engine::EventConnection _moneyConnection;
};

}  // namespace Corvanith::GameName
