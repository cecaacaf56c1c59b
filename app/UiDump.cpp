#include "app/UiDump.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace app {
namespace {

// A button's caption: its own label, else the text of a label object drawn on it.
std::string ButtonText(const engine::Button& button) {
    if (!button.label.empty()) return button.label;
    for (const engine::TextLabel* label : button.gameObject().GetComponentsInChildren<engine::TextLabel>())
        if (label->isActiveAndEnabled()) return label->text;
    return "";
}

// The buttons the pointer can press, as UiInput::Collect lists them: every active and enabled
// one of the loaded scenes, scene by scene, in hierarchy order.
DumpJson Buttons(const DumpScenes& scenes) {
    DumpJson list = DumpJson::array();
    for (const engine::Button* b : scenes.All<engine::Button>(scenes.Loaded()))
        if (b->isActiveAndEnabled())
            list.push_back(
                {{"name", b->gameObject().Name()}, {"interactable", b->interactable}, {"text", ButtonText(*b)}});
    return list;
}

DumpJson Labels(const DumpScenes& scenes) {
    DumpJson list = DumpJson::array();
    for (const engine::TextLabel* label : scenes.All<engine::TextLabel>(scenes.Loaded()))
        if (label->isActiveAndEnabled()) list.push_back({{"name", label->gameObject().Name()}, {"text", label->text}});
    return list;
}

}  // namespace

void AddUiDump(StateDump& dump) {
    dump.Add([](DumpJson& j, const DumpScenes& scenes) {
        j["buttons"] = Buttons(scenes);
        j["labels"] = Labels(scenes);
    });
}

}  // namespace app
