/*
 * Turns the name or path tail given to a script's click into one button and the point to press.
 * FindClickTarget collects the matches from all loaded scenes and narrows them step by step, and
 * the first step that fails supplies the error text. Reach makes the last check, at the button's
 * centre.
 */
#include "app/ClickTarget.h"

#include <vector>

#include <fmt/format.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"

namespace app {
namespace {

// A tail counts only from a whole name on. For "Buy", the path "Shop/Buy" has '/' at index 8 - 3 -
// 1 = 4 and matches, while "Shop/ReBuy" has 'e' at index 6 and does not. The size test comes first
// because it keeps that index from wrapping below zero.
bool PathEndsWith(const std::string& path, const std::string& target) {
    if (path == target) return true;
    return path.size() > target.size() && path.ends_with(target) && path[path.size() - target.size() - 1] == '/';
}

// Every button whose object matches, and whether any object matched at all.
std::vector<engine::Button*> MatchingButtons(const engine::SceneManager& scenes, const std::string& target,
                                             bool& anyObject) {
    std::vector<engine::Button*> buttons;
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
        for (engine::GameObject* object : scenes.GetSceneAt(s).AllObjects()) {
            if (!PathEndsWith(ObjectPath(*object), target)) continue;
            // Set before the button lookup, so the caller can tell a missing object from one
            // without a button.
            anyObject = true;
            if (engine::Button* button = object->GetComponent<engine::Button>()) buttons.push_back(button);
        }
    return buttons;
}

std::string Ambiguity(const std::vector<engine::Button*>& live, const std::string& target) {
    std::string paths;
    for (const engine::Button* b : live) paths += (paths.empty() ? "" : ", ") + ObjectPath(b->gameObject());
    return fmt::format("\"{}\" names {} active buttons ({}); give more of the path", target, live.size(), paths);
}

// Whether a finger at the button's centre would reach it.
std::string Reach(const engine::SceneManager& scenes, const engine::Button& button, engine::Vector2 point,
                  engine::Vector2 screen, const std::string& target) {
    // An off-screen centre is reported as such before any question of what covers it.
    if (!engine::ScreenRect{{}, screen}.Contains(point))
        return fmt::format("the button \"{}\" is off the screen: its centre {} is outside {}x{}", target, point,
                           screen.x, screen.y);
    const engine::Button* top = engine::UiInput::TopmostAt(point, screen, engine::UiInput::Collect(scenes));
    if (top != &button)
        return fmt::format("the button \"{}\" is covered at its centre by \"{}\"", target,
                           top ? ObjectPath(top->gameObject()) : std::string("nothing it seems"));
    return "";
}

}  // namespace

// Climbs to the root by recursion; a root object's path is just its name, without the scene's.
std::string ObjectPath(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? ObjectPath(parent->gameObject()) + "/" + object.Name() : object.Name();
}

ClickTarget FindClickTarget(const engine::SceneManager& scenes, const std::string& target, engine::Vector2 screen) {
    bool anyObject = false;
    const std::vector<engine::Button*> buttons = MatchingButtons(scenes, target, anyObject);
    if (!anyObject) return {nullptr, {}, fmt::format("there is no object \"{}\"", target)};
    if (buttons.empty()) return {nullptr, {}, fmt::format("\"{}\" has no button", target)};
    // Inactive matches are dropped before counting, so a hidden button of the same name does not
    // make the target ambiguous.
    std::vector<engine::Button*> live;
    for (engine::Button* b : buttons)
        if (b->isActiveAndEnabled()) live.push_back(b);
    if (live.empty()) return {nullptr, {}, fmt::format("the button \"{}\" is inactive", target)};
    // Counted before interactable is looked at: two active matches are refused even if only one of
    // them could be pressed.
    if (live.size() > 1) return {nullptr, {}, Ambiguity(live, target)};
    engine::Button* button = live.front();
    if (!button->interactable) return {nullptr, {}, fmt::format("the button \"{}\" is not interactable", target)};
    const engine::Vector2 point = button->LayoutRect(screen).center();
    // Button and point are filled in even when Reach refuses, so a caller must test error rather
    // than button.
    return {button, point, Reach(scenes, *button, point, screen, target)};
}

}  // namespace app
