// `click` in the headless runner, on the UI fixture: a click presses the named button once
// through the UI input (by name or by the end of its path, under the canvas's scale), and a
// button that is missing, has no Button, is inactive, not interactable, ambiguous, off the
// screen or covered stops the run with status 1 and a message naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "app/support/RunGame.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace {

// The fixture's Labels scene, started in this process so tests can listen to its buttons.
class AppScriptClick : public testing::Test {
protected:
    // MakeOptions is static because it runs in the initialiser list, while the fixture's own
    // members are still being built.
    AppScriptClick() : session_(MakeOptions()) {}
    // A failed assertion in SetUp makes gtest skip the test body, so the helpers below never reach
    // for a scene that did not load.
    void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("script-click");
        o.assetsDir = STACKWORKS_TEST_FIXTURES "/window/ui";
        return o;
    }
    engine::Scene& Scene() { return *session_.engine().scenes().GetActiveScene(); }
    // Neither lookup is checked: the name must belong to an object of the active scene that
    // carries a Button, or the test crashes instead of failing.
    engine::Button& ButtonOf(const char* name) { return *Scene().Find(name)->GetComponent<engine::Button>(); }
    // Each counter has its own heap allocation, because the listener keeps the raw pointer and a
    // plain vector of ints would move its elements as it grows. Listeners stay on the button, so a
    // count adds up over several calls of Run.
    int* Count(const char* name) {
        counts_.push_back(std::make_unique<int>(0));
        int* count = counts_.back().get();
        ButtonOf(name).onClick.Add([count] { ++*count; });
        return count;
    }
    // Only anchor and offset are set here; the size stays at the component's default, which the
    // off-screen row of kRefusals depends on.
    engine::Button& AddButton(const char* name, engine::Vector2 offset) {
        auto* button = Scene().CreateObject(name)->AddComponent<engine::Button>();
        button->anchor = engine::UiAnchor::TopLeft;
        button->offset = offset;
        return *button;
    }
    // Parses and runs a whole script on the session already started, so clicks and scene changes
    // carry over from one call to the next. err_ holds the last run's messages only, while out_
    // keeps growing.
    int Run(const std::string& script) {
        std::istringstream in(script);
        const app::ParsedScript parsed = app::ParseScript(in);
        EXPECT_EQ(parsed.error, "");
        testing::internal::CaptureStderr();
        const int status = app::HeadlessRunner(session_, out_).Run(parsed.commands);
        err_ = testing::internal::GetCapturedStderr();
        return status;
    }

    app::GameSession session_;
    std::ostringstream out_;
    std::string err_;
    std::vector<std::unique_ptr<int>> counts_;
};

TEST_F(AppScriptClick, ClicksTheNamedButtonOnceByNameOrPath) {
    int* upgrade = Count("Upgrade Button");
    int* covered = Count("Covered Button");
    int* close = Count("Close");
    // The extra frame after the click gives a press that repeats a chance to show up as a count of
    // 2.
    ASSERT_EQ(Run("click Upgrade Button\nframes 1\n"), 0) << err_;
    EXPECT_EQ(*upgrade, 1);
    EXPECT_EQ(*covered, 0) << "the button below the clicked one";
    ASSERT_EQ(Run("click Shop/Close\nclick Canvas/Shop/Close\n"), 0) << err_;
    EXPECT_EQ(*close, 2) << "the end of the path and the whole path both find it";
    EXPECT_EQ(*upgrade, 1);
}

// `target` is what follows the word click, and `message` is searched for within the error, so a
// row may give just its beginning.
struct Refusal {
    const char* name;
    const char* target;
    const char* message;
};

class AppScriptClickRefused : public AppScriptClick, public testing::WithParamInterface<Refusal> {};

TEST_P(AppScriptClickRefused, StopsTheRunNamingTheButton) {
    AddButton("Twin", {0, 0});
    AddButton("Twin", {0, 100});
    AddButton("Far Away", {1300, 0});
    EXPECT_EQ(Run(std::string("dump\nclick ") + GetParam().target + "\ndump\n"), 1);
    EXPECT_NE(err_.find(std::string("line 2: click: ") + GetParam().message), std::string::npos) << err_;
    const std::string out = out_.str();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "nothing runs after the failed click: " << out;
}

// The far button's centre follows from its offset: 1300 + 80 across and 0 + 24 down give (1380.00,
// 24.00). The wrong path ends in a name that does exist, Close, but under Shop, so the parent has
// to match as well.
const Refusal kRefusals[] = {
    {"Missing", "Nothing Here", "there is no object \"Nothing Here\""},
    {"NoButton", "Storage", "\"Storage\" has no button"},
    {"WrongPath", "Entries/Close", "there is no object \"Entries/Close\""},
    {"UnderAHiddenEntry", "Hidden Buy", "the button \"Hidden Buy\" is inactive"},
    {"NotInteractable", "Locked Button", "the button \"Locked Button\" is not interactable"},
    {"Ambiguous", "Twin", "\"Twin\" names 2 active buttons (Twin, Twin); give more of the path"},
    {"OffTheScreen", "Far Away", "the button \"Far Away\" is off the screen: its centre (1380.00, 24.00)"},
    {"Covered", "Covered Button", "the button \"Covered Button\" is covered at its centre by \"Upgrade Button\""},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AppScriptClickRefused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Here the object stays active and just its Button component is switched off, yet the message is
// the one a hidden object gets.
TEST_F(AppScriptClick, AButtonDisabledByItsComponentIsInactiveToo) {
    ButtonOf("Upgrade Button").SetEnabled(false);
    EXPECT_EQ(Run("click Upgrade Button\n"), 1);
    EXPECT_NE(err_.find("the button \"Upgrade Button\" is inactive"), std::string::npos) << err_;
}

}  // namespace
