// The settings panel of the shipped level, driven in this process: its button opens and closes
// it, its rows change the shared settings and show them, the rows follow a change made
// elsewhere (the window's full-screen key), and a press on the open panel's background does
// not start the on-screen stick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/ClickTarget.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "app/input/InputRouter.h"
#include "app/support/RunGame.h"
#include "engine/input/MoveInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/settings/Settings.h"
#include "game/ui/SettingsPanel.h"

namespace {

using Corvanith::GameName::Settings;

// Points the game's config folder at a fresh one of the test's own, for the test's length.
class FreshConfigFolder {
public:
    FreshConfigFolder() {
        if (const char* old = std::getenv(kName)) old_ = old;
        ::setenv(kName, testsupport::FreshFolder("settings-panel-config").c_str(), 1);
    }
    ~FreshConfigFolder() { old_ ? ::setenv(kName, old_->c_str(), 1) : ::unsetenv(kName); }

private:
    static constexpr const char* kName = "STACKWORKS_CONFIG_DIR";
    std::optional<std::string> old_;
};

class AppSettingsPanel : public testing::Test {
protected:
    AppSettingsPanel() : session_(MakeOptions()) {}
    void SetUp() override {
        ASSERT_EQ(session_.Start(), "");
        ASSERT_EQ(Run("wait 5\n"), 0) << err_;
    }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("settings-panel-data");
        return o;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        const app::ParsedScript parsed = app::ParseScript(in);
        EXPECT_EQ(parsed.error, "");
        testing::internal::CaptureStderr();
        const int status = app::HeadlessRunner(session_, out_).Run(parsed.commands);
        err_ = testing::internal::GetCapturedStderr();
        return status;
    }
    engine::GameObject& Object(const char* path) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* o : session_.engine().scenes().GetActiveScene()->AllObjects())
            if (ObjectPathEndsWith(*o, path)) found = o;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static bool ObjectPathEndsWith(const engine::GameObject& o, const std::string& path) {
        const std::string full = app::ObjectPath(o);
        return full.ends_with("/" + path);
    }
    std::string ValueOf(const char* row) {
        return Object((std::string(row) + "/Value").c_str()).GetComponent<engine::TextLabel>()->text;
    }
    std::string ToggleOf(const char* row) {
        return Object((std::string(row) + "/Toggle").c_str()).GetComponent<engine::Button>()->label;
    }
    bool Open() { return Object("Settings").GetComponent<Corvanith::GameName::SettingsPanel>()->IsOpen(); }

    // Made before the session, which reads the settings when it starts.
    FreshConfigFolder config_;
    app::GameSession session_;
    std::ostringstream out_;
    std::string err_;
};

TEST_F(AppSettingsPanel, TheButtonOpensAndClosesThePanel) {
    EXPECT_FALSE(Open());
    ASSERT_EQ(Run("click Settings Button\n"), 0) << err_;
    EXPECT_TRUE(Open());
    ASSERT_EQ(Run("click Settings Button\n"), 0) << err_;
    EXPECT_FALSE(Open());
    ASSERT_EQ(Run("click Settings Button\nclick Close Settings\n"), 0) << err_;
    EXPECT_FALSE(Open());
    // A closed panel's rows cannot be clicked.
    EXPECT_EQ(Run("click Music/Up\n"), 1);
}

TEST_F(AppSettingsPanel, RowsChangeTheSettingsAndShowThem) {
    ASSERT_EQ(Run("click Settings Button\n"), 0) << err_;
    EXPECT_EQ(ValueOf("Music"), "60%");
    EXPECT_EQ(ValueOf("Effects"), "80%");
    EXPECT_EQ(ToggleOf("Mute"), "OFF");
    EXPECT_EQ(ToggleOf("Frame Rate"), "60");
    ASSERT_EQ(Run("click Music/Down\nclick Effects/Up\nclick Effects/Up\nclick Effects/Up\n"
                  "click Mute/Toggle\nclick Frame Rate/Toggle\n"),
              0)
        << err_;
    const auto& v = Settings::Shared().values();
    EXPECT_FLOAT_EQ(v.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(v.effectsVolume, 1.0f) << "stops at full";
    EXPECT_TRUE(v.muted);
    EXPECT_EQ(v.frameRateCap, 120);
    EXPECT_EQ(ValueOf("Music"), "50%");
    EXPECT_EQ(ValueOf("Effects"), "100%");
    EXPECT_EQ(ToggleOf("Mute"), "ON");
    EXPECT_EQ(ToggleOf("Frame Rate"), "120");
    EXPECT_EQ(ToggleOf("Full Screen"), "OFF");
    // As the full-screen key does it: through the settings, not the panel.
    Settings::Shared().SetFullscreen(true);
    EXPECT_EQ(ToggleOf("Full Screen"), "ON");
}

TEST_F(AppSettingsPanel, APressOnTheOpenPanelDoesNotSteer) {
    engine::MoveInput move;
    app::InputRouter router(session_.engine().keyboard(), move);
    router.SetButtonSource([this] { return engine::UiInput::Collect(session_.engine().scenes()); });
    // Inside the panel's margin, left of its rows, on a 1280 x 720 window.
    const engine::Vector2 background{390.0f, 300.0f}, window{1280.0f, 720.0f};
    router.PointerDown(1, background, window);
    EXPECT_TRUE(router.joystick().isHeld()) << "closed, the panel takes no presses";
    router.PointerUp(1, background, window);
    ASSERT_EQ(Run("click Settings Button\n"), 0) << err_;
    router.PointerDown(2, background, window);
    EXPECT_FALSE(router.joystick().isHeld());
    router.PointerUp(2, background, window);
    EXPECT_TRUE(Open()) << "a press on the background is no click";
}

}  // namespace
