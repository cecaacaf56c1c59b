// The dump's "buttons" and "labels" on the UI fixture: every active one in hierarchy order
// with its text and tags, nothing of a hidden entry, and a button captioned by a label object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/support/RunGame.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace {

using nlohmann::json;

class AppUiDump : public testing::Test {
protected:
    AppUiDump() : session_(MakeOptions()) {}
    // An empty string from Start means success. The fatal check sits here because GoogleTest does
    // not allow one in a constructor, and its failure keeps the test body from running.
    void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

    // Static, since it runs in the constructor's initialiser list before session_ exists.
    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("ui-dump");
        o.assetsDir = STACKWORKS_TEST_FIXTURES "/window/ui";
        return o;
    }
    // Valid only once Start has loaded a scene, as the active scene is dereferenced unchecked.
    engine::Scene& Scene() { return *session_.engine().scenes().GetActiveScene(); }
    // Takes a new dump on every call, so changes a test has just made to the scene show up in the
    // next one.
    json Dump() { return json::parse(session_.dump().Line()); }

    app::GameSession session_;
};

TEST_F(AppUiDump, ListsTheActiveButtonsAndLabelsWithTheirTexts) {
    const json d = Dump();
    // JSON arrays compare element by element, so this checks order and completeness too; the order
    // of keys within an object does not matter. Tags are expected verbatim, not stripped.
    EXPECT_EQ(d["buttons"], json::parse(R"([
        {"name": "Covered Button", "interactable": true, "text": "Hidden below"},
        {"name": "Upgrade Button", "interactable": true, "text": "Upgrade <sprite=\"text-sprites\" index=0> 100"},
        {"name": "Locked Button", "interactable": false, "text": "<color=red>Locked</color>"},
        {"name": "Close", "interactable": true, "text": "X"}])"))
        << "Hidden Buy, under an inactive entry, is left out";
    EXPECT_EQ(d["labels"], json::parse(R"([
        {"name": "Storage Count", "text": "<color=green>12 / 20</color>"},
        {"name": "Price", "text": "<sprite=\"text-sprites\" index=0> <color=#FFD040>250</color>"},
        {"name": "Shop Title", "text": "Shop <sprite=\"text-sprites\" index=0>"},
        {"name": "Boxes Text", "text": "Boxes"},
        {"name": "Belts Text", "text": "Belts"}])"))
        << "world and screen labels alike; Hidden Text is left out";
}

TEST_F(AppUiDump, AButtonWithoutALabelOfItsOwnShowsItsLabelObjectsText) {
    engine::GameObject* buy = Scene().CreateObject("Buy");
    buy->AddComponent<engine::Button>()->interactable = false;
    engine::GameObject* caption = Scene().CreateObject("Caption");
    // The caption must sit under the button for its text to be taken as the button's.
    caption->transform().SetParent(&buy->transform(), false);
    caption->AddComponent<engine::TextLabel>()->text = "MAX";
    // Buy was created after the fixture's own objects, so it is the last button listed.
    EXPECT_EQ(Dump()["buttons"].back(), json({{"name", "Buy"}, {"interactable", false}, {"text", "MAX"}}));
    // Only the caption is hidden: the button stays active and listed, with an empty text.
    caption->SetActive(false);
    EXPECT_EQ(Dump()["buttons"].back()["text"], "") << "a hidden caption is no caption";
}

}  // namespace
