// The command line: values, defaults and the messages for bad flags.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Argument lists go straight to app::ParseOptions, without the program's name and without starting
// the game. The result carries both the options and an error text, and an empty error means
// success, so each good case checks that before it looks at values. Two tables drive the
// parameterised tests: one of accepted flags with the values they must give, one of refused flags
// with their exact messages.
TEST(AppOptionsTest, ReadsEveryFlag) {
    const auto p = app::ParseOptions({"--headless", "--script", "-", "--seed", "42", "--data-dir", "/tmp/d", "--dt",
                                      "0.02", "--dev", "--assets", "/tmp/a"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.script, "-");
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_DOUBLE_EQ(p.options.dt, 0.02);
    EXPECT_TRUE(p.options.dev);
    EXPECT_EQ(p.options.assetsDir, "/tmp/a");
}

// The flags of a balancing run: a time limit in minutes and the report's folder.
struct GoodRunFlags {
    std::vector<std::string> args;
    bool autoplay;
    // Empty when the flag was not given, which keeps "no limit" apart from any number.
    std::optional<double> minutes;
    std::optional<std::string> report;
    // The speed expected when --speed is absent, so rows that do not give the flag can leave it
    // out.
    int speed = 1;
};

class AppOptionsRun : public ::testing::TestWithParam<GoodRunFlags> {};

TEST_P(AppOptionsRun, ReadsTheRunsLimitAndReport) {
    const auto p = app::ParseOptions(GetParam().args);
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.autoplay, GetParam().autoplay);
    EXPECT_EQ(p.options.minutes, GetParam().minutes);
    EXPECT_EQ(p.options.report, GetParam().report);
    EXPECT_EQ(p.options.speed, GetParam().speed);
    // The autoplay plays on the fixed clock, as a script does.
    EXPECT_EQ(p.options.Scripted(), GetParam().autoplay);
}

// The report folder with a space and a quote must come through unchanged, and 1000 is the highest
// speed accepted. Several rows give a limit, a report or a speed without --autoplay, so none of
// these flags may switch it on.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsRun,
    ::testing::Values(GoodRunFlags{{}, false, std::nullopt, std::nullopt},
                      GoodRunFlags{{"--autoplay"}, true, std::nullopt, std::nullopt},
                      GoodRunFlags{{"--minutes", "2"}, false, 2.0, std::nullopt},
                      GoodRunFlags{{"--minutes", "0.25"}, false, 0.25, std::nullopt},
                      GoodRunFlags{{"--minutes", "1e-3"}, false, 0.001, std::nullopt},
                      GoodRunFlags{{"--report", "out dir/it's"}, false, std::nullopt, "out dir/it's"},
                      GoodRunFlags{{"--autoplay", "--minutes", "30", "--report", "r"}, true, 30.0, "r"},
                      GoodRunFlags{{"--autoplay", "--speed", "40"}, true, std::nullopt, std::nullopt, 40},
                      GoodRunFlags{{"--speed", "1000"}, false, std::nullopt, std::nullopt, 1000}));

// --minutes ends the run once that much game time has passed, within the clock's tolerance.
TEST(AppOptionsTest, TheTimeIsUpAtTheMinutesGiven) {
    app::Options o;
    // With no minutes set there is no limit, however large the time.
    EXPECT_FALSE(o.TimeIsUp(1e9));
    o.minutes = 2.0;
    // Two minutes are 120 seconds. Being 0.01 s short is still too early, while 0.0000001 s short
    // counts as reached, so a clock summed from rounded frame steps does not run one frame too
    // many.
    EXPECT_FALSE(o.TimeIsUp(119.99));
    EXPECT_TRUE(o.TimeIsUp(119.9999999));
    EXPECT_TRUE(o.TimeIsUp(120.0));
}

TEST(AppOptionsTest, DefaultsToSixtyFramesASecondAndSeedZero) {
    const auto p = app::ParseOptions({});
    ASSERT_TRUE(p.error.empty());
    EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
    EXPECT_EQ(p.options.seed, 0u);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.dev);
}

// Unlike the bad runs of the whole game, the error here is the full message and is compared for
// equality, so any change of wording has to be made in this table too.
struct BadFlags {
    std::vector<std::string> args;
    const char* error;
};

class AppOptionsBad : public ::testing::TestWithParam<BadFlags> {};

TEST_P(AppOptionsBad, IsRefusedWithAMessage) { EXPECT_EQ(app::ParseOptions(GetParam().args).error, GetParam().error); }

// A flag at the end of the list "needs a value", while an empty value gets the message about what
// the flag expects. "12x" and "2m" start with a number but are refused, so the whole text has to
// be one. "1e999" is too large for a double, and "nan" compares false with every bound, so a range
// check must be written to reject it. 86400.5 and 1001 lie just past their upper limits, and 0 is
// outside the range of --dt, --minutes and --speed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsBad,
    ::testing::Values(
        BadFlags{{"--fast"}, "unknown option \"--fast\""}, BadFlags{{"--script"}, "--script needs a value"},
        BadFlags{{"--seed", "-3"}, "--seed needs a non-negative integer, got \"-3\""},
        BadFlags{{"--seed", "12x"}, "--seed needs a non-negative integer, got \"12x\""},
        BadFlags{{"--dt", "0"}, "--dt needs a number of seconds in (0, 1], got \"0\""},
        BadFlags{{"--dt", "fast"}, "--dt needs a number of seconds in (0, 1], got \"fast\""},
        BadFlags{{"--minutes"}, "--minutes needs a value"},
        BadFlags{{"--minutes", "0"}, "--minutes needs a positive number of minutes, got \"0\""},
        BadFlags{{"--minutes", "-1"}, "--minutes needs a positive number of minutes, got \"-1\""},
        BadFlags{{"--minutes", "inf"}, "--minutes needs a positive number of minutes, got \"inf\""},
        BadFlags{{"--minutes", "nan"}, "--minutes needs a positive number of minutes, got \"nan\""},
        BadFlags{{"--minutes", "1e999"}, "--minutes needs a positive number of minutes, got \"1e999\""},
        BadFlags{{"--minutes", "2m"}, "--minutes needs a positive number of minutes, got \"2m\""},
        BadFlags{{"--minutes", ""}, "--minutes needs a positive number of minutes, got \"\""},
        BadFlags{{"--data-dir"}, "--data-dir needs a value"},
        BadFlags{{"--data-dir", ""}, "--data-dir needs a folder, got \"\""},
        BadFlags{{"--after", "1e30"}, "--after needs at most 86400 seconds (24 hours), got \"1e30\""},
        BadFlags{{"--after", "86400.5"}, "--after needs at most 86400 seconds (24 hours), got \"86400.5\""},
        BadFlags{{"--report"}, "--report needs a value"},
        BadFlags{{"--report", ""}, "--report needs a folder, got \"\""},
        BadFlags{{"--speed", "0"}, "--speed needs a whole number of frames from 1 to 1000, got \"0\""},
        BadFlags{{"--speed", "2.5"}, "--speed needs a whole number of frames from 1 to 1000, got \"2.5\""},
        BadFlags{{"--speed", "1001"}, "--speed needs a whole number of frames from 1 to 1000, got \"1001\""},
        BadFlags{{"--speed", "nan"}, "--speed needs a whole number of frames from 1 to 1000, got \"nan\""}));

}  // namespace
