#pragma once
// The heads-up money counter: the coin and the balance, rolling to each new balance over one
// second (fast at first, slowing at the end). It shows the balance at once when the level starts.
// A gain punches the label: its size jumps up and springs back to the level's size.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/TweenableText.h"

namespace Corvanith::GameName {

class GameManager;

class MoneyDisplayText : public engine::Component {
public:
    // The label's format: the coin sprite, then the amount.
    static constexpr const char* BaseText = "<sprite=\"text-sprites\" index=0> {0}";
    static constexpr float RollSeconds = 1.0f;
    // The punch: the size grows by this fraction and is back after PunchSeconds.
    static constexpr float PunchAmount = 0.3f;
    static constexpr float PunchSeconds = 0.3f;

    void OnMoneyChanged(int money);
    // The number the label shows now (before rounding).
    float Shown() const { return _text ? _text->GetCurrent() : 0.0f; }
    // The label's size against the level's: 1 at rest, above 1 during a punch.
    float PunchScale() const { return _punchScale; }
    // The punch's size at `progress` (0 to 1): up fast, back with a small overshoot, 1 at both ends.
    static float PunchAt(float progress);

    static void Describe(auto& type) {
        type.Construct(&MoneyDisplayText::Construct);
        type.Field("_moneyText", &MoneyDisplayText::_moneyText);
    }

private:
    void Construct(GameManager* gameManager);
    void Punch();
    void SetPunchScale(float scale);

    GameManager* _gameManager = nullptr;
    engine::Handle<engine::TextLabel> _moneyText;
    std::unique_ptr<TweenableText> _text;
    engine::EventConnection _moneyConnection;
    int _lastMoney = 0;
    float _fontSize = 1.0f;
    float _punchScale = 1.0f;
    engine::TweenRef _punch;
};

}  // namespace Corvanith::GameName
