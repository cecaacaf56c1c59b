#pragma once
// A plain money label ("Money: 25$"), set on every balance change without rolling.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Corvanith::GameName {

class GameManager;

class TempUI : public engine::Component {
public:
    engine::Handle<engine::TextLabel> moneyText;

    void OnMoneyChanged(int money);

    static void Describe(auto& type) {
        type.Construct(&TempUI::Construct);
        type.Field("moneyText", &TempUI::moneyText);
    }

private:
    void Construct(GameManager* gameManager);

    GameManager* _gameManager = nullptr;
    engine::EventConnection _moneyConnection;
};

}  // namespace Corvanith::GameName
