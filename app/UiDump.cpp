#include "app/UiDump.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiInput.h"

namespace app {
namespace {

// A button's caption: its own label, else the text of a label object drawn on it.
std::string ButtonText(const engine::Button& button) {
    if (!button.label.empty()) return button.label;
    for (const engine::TextLabel* label : button.gameObject().GetComponentsInChildren<engine::TextLabel>())
        if (label->isActiveAndEnabled()) return label->text;
    return "";
}

DumpJson Buttons(const engine::SceneManager& scenes) {
    DumpJson list = DumpJson::array();
    for (const engine::Button* b : engine::UiInput::Collect(scenes))
        list.push_back({{"name", b->gameObject().Name()}, {"interactable", b->interactable}, {"text", ButtonText(*b)}});
    return list;
}

DumpJson Labels(const engine::SceneManager& scenes) {
    DumpJson list = DumpJson::array();
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
        for (const engine::GameObject* object : scenes.GetSceneAt(s).AllObjects())
            for (const engine::TextLabel* label : object->GetComponents<engine::TextLabel>())
                if (label->isActiveAndEnabled()) list.push_back({{"name", object->Name()}, {"text", label->text}});
    return list;
}

}  // namespace

void AddUiDump(StateDump& dump) {
    dump.Add([](DumpJson& j) {
        const engine::SceneManager& scenes = engine::Engine::Current().scenes();
        j["buttons"] = Buttons(scenes);
        j["labels"] = Labels(scenes);
    });
}

}  // namespace app
