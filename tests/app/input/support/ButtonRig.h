#pragma once
// The input router's test rig: a 1000 x 500 window with a 200 x 100 button in its top-left
// corner that counts its clicks, and the move input the stick steers.

#include <vector>

#include "app/input/InputRouter.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"

struct ButtonRig {
    static constexpr engine::Vector2 kWindow{1000, 500};

    engine::Keyboard keyboard;
    engine::MoveInput move;
    app::InputRouter router{keyboard, move};
    engine::Button button;
    int clicks = 0;

    ButtonRig() {
        button.anchor = engine::UiAnchor::TopLeft;
        button.size = {200, 100};
        button.onClick.Add([this] { ++clicks; });
        router.SetButtonSource([this] { return std::vector<engine::Button*>{&button}; });
    }
    // Whether the stick steers the move input after this frame's publish.
    bool Steering() {
        router.Publish();
        return move.isSteering();
    }
};
