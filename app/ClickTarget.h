#pragma once
// The button a script's `click` names, and the point a finger would press it at.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class SceneManager;
}  // namespace engine

namespace app {

struct ClickTarget {
    engine::Button* button = nullptr;
    // The button's centre in window coordinates.
    engine::Vector2 point;
    // Why the button cannot be clicked (it names the button); empty when it can.
    std::string error;
};

// The one active button of the loaded scenes whose object is named `target`, or whose path
// from its scene's root ends with `target` ("Shop/Upgrades/Buy"). Refused with a reason when
// no object matches, none has a button, none is active, several active ones match, or the
// one found is not interactable, lies off a screen of `screenSize` or is covered by another
// button at its centre.
ClickTarget FindClickTarget(const engine::SceneManager& scenes, const std::string& target, engine::Vector2 screenSize);

// The names from the scene root down to `object`, joined by '/'.
std::string ObjectPath(const engine::GameObject& object);

}  // namespace app
