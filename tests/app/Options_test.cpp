// The command line: values, defaults and the messages for bad flags.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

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

TEST(AppOptionsTest, DefaultsToSixtyFramesASecondAndSeedZero) {
    const auto p = app::ParseOptions({});
    ASSERT_TRUE(p.error.empty());
    EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
    EXPECT_EQ(p.options.seed, 0u);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.dev);
}

struct BadFlags {
    std::vector<std::string> args;
    const char* error;
};

class AppOptionsBad : public ::testing::TestWithParam<BadFlags> {};

TEST_P(AppOptionsBad, IsRefusedWithAMessage) { EXPECT_EQ(app::ParseOptions(GetParam().args).error, GetParam().error); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsBad,
    ::testing::Values(BadFlags{{"--fast"}, "unknown option \"--fast\""},
                      BadFlags{{"--script"}, "--script needs a value"},
                      BadFlags{{"--seed", "-3"}, "--seed needs a non-negative integer, got \"-3\""},
                      BadFlags{{"--seed", "12x"}, "--seed needs a non-negative integer, got \"12x\""},
                      BadFlags{{"--dt", "0"}, "--dt needs a number of seconds in (0, 1], got \"0\""},
                      BadFlags{{"--dt", "fast"}, "--dt needs a number of seconds in (0, 1], got \"fast\""}));

}  // namespace
