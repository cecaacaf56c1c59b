// The windowed build's additions to the script and the command line: the screenshot command,
// its checks, the headless runner skipping it, and the window options.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Options.h"
#include "app/Script.h"
#include "app/support/RunGame.h"
#include "app/window/FramePacer.h"

namespace {

app::ParsedScript Parse(const std::string& text) {
    std::istringstream in(text);
    return app::ParseScript(in);
}

TEST(AppWindowedScriptTest, ScreenshotTakesOnePngPath) {
    // The command under test comes second, so commands[1] also shows that the line before it was
    // parsed as a command of its own.
    const auto ok = Parse("wait 1\nscreenshot shots/floor.png\n");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.commands[1].kind, app::ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(ok.commands[1].path, "shots/floor.png");
    // Script errors count lines from 1; the next case puts the fault on the second line, so a
    // fixed number would not pass.
    EXPECT_EQ(Parse("screenshot\n").error, "line 1: \"screenshot\" takes 1 argument");
    EXPECT_EQ(Parse("dump\nscreenshot floor.jpg\n").error, "line 2: screenshot needs a .png file, got \"floor.jpg\"");
}

TEST(AppWindowedScriptTest, HeadlessRunnerSkipsScreenshotsWithAWarning) {
    // The screenshot comes first, so the frame count in the dump can only appear if the runner
    // went on after skipping it.
    const auto run =
        testsupport::RunGame({"--headless", "--script", "-", "--data-dir", testsupport::FreshFolder("shot-headless")},
                             "screenshot never.png\nframes 2\ndump\n");
    // A skipped command is a warning on standard error and does not change the exit status.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("line 1: no window to take a screenshot of; skipped"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"frame\":2"), std::string::npos) << "the rest of the script still ran: " << run.out;
}

TEST(AppWindowedScriptTest, ParsesTheWindowOptions) {
    const auto p = app::ParseOptions({"--width", "800", "--height", "600", "--screenshot", "a.png", "--after", "2.5"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(p.options.after, 2.5);
    // 10 lies below the lower bound of 64; the message repeats the text as it was given.
    EXPECT_EQ(app::ParseOptions({"--width", "10"}).error,
              "--width needs a whole number of pixels from 64 to 16384, got \"10\"");
    // The "-1" is taken as the option's value, not as another option, so the complaint is about
    // its range.
    EXPECT_EQ(app::ParseOptions({"--after", "-1"}).error, "--after needs a non-negative number of seconds, got \"-1\"");
    EXPECT_EQ(app::ParseOptions({"--screenshot"}).error, "--screenshot needs a value");
}

TEST(AppFramePacerTest, WaitsOutTheRestOfTheTargetFrame) {
    // At 60 frames a second a frame lasts about 16.67 ms; 5 ms have passed, so about 11.67 ms
    // remain. In the next case 20 ms have passed, and the wait is 0 rather than negative.
    EXPECT_NEAR(app::FramePacer::WaitBefore(60, 1.0, 1.005), 1.0 / 60.0 - 0.005, 1e-12);
    EXPECT_EQ(app::FramePacer::WaitBefore(60, 1.0, 1.02), 0.0) << "a late frame starts at once";
    EXPECT_EQ(app::FramePacer::WaitBefore(-1, 1.0, 1.0), 0.0) << "no rate set: vsync alone paces";
    EXPECT_EQ(app::FramePacer::WaitBefore(0, 1.0, 1.0), 0.0);
}

}  // namespace
