// The balancing report of headless runs: the CSVs of a shipped tutorial run checked against
// the run's own dumps and log, the end set by --minutes, byte-identical repeats, and what a run
// does when its report folder cannot be written or its plot cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/ReportFiles.h"
#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::CsvFile;
using testsupport::DumpLines;
using testsupport::ReadCsv;
using testsupport::RunGame;
using testsupport::TempFolder;

std::string ShippedScript(const std::string& name) {
    return testfiles::ReadFile(testsupport::ShippedAssets() + "/scripts/" + name + ".txt");
}

// The tutorial, then one dump a frame for a second: one of those lands on a whole second,
// where the report has a row to hold against it.
std::string TutorialWithTrailingDumps() {
    std::string script = ShippedScript("tutorial");
    for (int i = 0; i < 60; ++i) script += "frames 1\ndump\n";
    return script;
}

// A headless run with --report on a fresh data folder; the script comes on standard input.
struct ReportRun {
    std::string data = TempFolder("report-data");
    std::string report;
    testsupport::GameRun run;
};

ReportRun RunWithReport(const std::vector<std::string>& extra, const std::string& script,
                        const std::string& reportName = "report") {
    ReportRun r;
    r.report = TempFolder("report-out") + "/" + reportName;
    std::vector<std::string> args = {"--headless", "--data-dir", r.data, "--report", r.report};
    args.insert(args.end(), extra.begin(), extra.end());
    r.run = RunGame(args, script);
    return r;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An environment variable set for one test, restored after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AppBalancingReport : public ::testing::Test {
protected:
    // The tutorial run is shared by the tests that only read it.
    static void SetUpTestSuite() {
        tutorial_ = new ReportRun(RunWithReport({"--minutes", "2", "--script", "-"}, TutorialWithTrailingDumps()));
    }
    static void TearDownTestSuite() {
        delete tutorial_;
        tutorial_ = nullptr;
    }
    static inline ReportRun* tutorial_ = nullptr;
};

TEST_F(AppBalancingReport, TheTutorialReportHasOneRowPerSecondWithTheLevelsColumns) {
    ASSERT_EQ(tutorial_->run.status, 0) << tutorial_->run.err;
    const CsvFile csv = ReadCsv(tutorial_->report + "/report.csv");
    const std::vector<json> dumps = DumpLines(tutorial_->run.out);
    ASSERT_FALSE(dumps.empty());
    ASSERT_GE(csv.header.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(csv.header.begin(), csv.header.begin() + 4),
              (std::vector<std::string>{"time_s", "money", "income_per_min", "items_sold"}));
    // One column per unlockable of the level and one per stat of the catalogue, in its order.
    std::set<std::string> unlockColumns;
    std::vector<std::string> tierColumns;
    for (const std::string& name : csv.header) {
        if (name.starts_with("unlock.")) unlockColumns.insert(name.substr(7));
        if (name.starts_with("tier.")) tierColumns.push_back(name.substr(5));
    }
    std::set<std::string> levelUnlockables;
    for (const auto& [id, state] : dumps.back()["unlockables"].items()) levelUnlockables.insert(id);
    EXPECT_EQ(unlockColumns, levelUnlockables);
    std::vector<std::string> catalogue;
    const json stats = json::parse(testfiles::ReadFile(testsupport::ShippedAssets() + "/catalogues/StatDatabase.json"));
    for (const json& stat : stats["fields"]["Stats"]) catalogue.push_back(stat["StatId"]);
    EXPECT_EQ(tierColumns, catalogue);
    EXPECT_EQ(csv.header.size(), 4 + unlockColumns.size() + tierColumns.size());

    // The script ends first (before two minutes): a row at every whole second up to its end.
    const double end = dumps.back()["time"];
    ASSERT_LT(end, 120.0);
    ASSERT_EQ(csv.rows.size(), static_cast<std::size_t>(end) + 1);
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        ASSERT_EQ(csv.rows[i].size(), csv.header.size()) << "row " << i;
        EXPECT_EQ(csv.rows[i][0], std::to_string(i) + ".000");
    }
    ASSERT_FALSE(csv.comments.empty());
    EXPECT_NE(csv.comments[0].find("positive changes"), std::string::npos) << csv.comments[0];
}

TEST_F(AppBalancingReport, TheRowsAgreeWithTheDumpsAndTheLog) {
    ASSERT_EQ(tutorial_->run.status, 0) << tutorial_->run.err;
    const CsvFile csv = ReadCsv(tutorial_->report + "/report.csv");
    const std::vector<json> dumps = DumpLines(tutorial_->run.out);
    const std::size_t money = csv.Column("money"), sold = csv.Column("items_sold");
    // Every dump taken on a whole second shows what that second's row holds.
    int compared = 0;
    for (const json& d : dumps) {
        const long frame = d["frame"];
        if (frame % 60 != 0) continue;
        const auto& row = csv.rows.at(static_cast<std::size_t>(frame / 60));
        SCOPED_TRACE("time " + row[0]);
        EXPECT_EQ(row[money], std::to_string(d["money"].get<int>()));
        for (const auto& [id, state] : d["unlockables"].items())
            EXPECT_EQ(row[csv.Column("unlock." + id)], state.get<std::string>()) << id;
        for (const auto& [id, tier] : d["stats"].items())
            EXPECT_EQ(row[csv.Column("tier." + id)], std::to_string(tier.get<int>())) << id;
        ++compared;
    }
    EXPECT_GE(compared, 2);  // the first dump at 6 s and one of the trailing ones
    // Items sold only grow; none before the first sale, and at the end every sale at a sales
    // point (logged by name) and every box the stamping belt hands to the delivery zone.
    long previous = 0;
    for (const auto& row : csv.rows) {
        const long now = std::stol(row[sold]);
        EXPECT_GE(now, previous) << row[0];
        previous = now;
    }
    EXPECT_EQ(csv.rows.at(6)[sold], "0");
    const std::size_t sales = Count(tutorial_->run.err, "] Selling item ");
    const std::size_t deliveries = Count(tutorial_->run.err, "(Stamping Belt)");
    EXPECT_GT(sales, 0u);
    EXPECT_GT(deliveries, 0u);
    EXPECT_EQ(csv.rows.back()[sold], std::to_string(sales + deliveries));
    // Income over the trailing minute: in the first minute it is all that was credited so far,
    // so it never falls then; the tutorial's cash alone makes it positive.
    const std::size_t income = csv.Column("income_per_min");
    for (std::size_t i = 1; i <= 60; ++i) EXPECT_GE(std::stol(csv.rows[i][income]), std::stol(csv.rows[i - 1][income]));
    EXPECT_GE(std::stol(csv.rows[60][income]), 50);
}

TEST_F(AppBalancingReport, TheTutorialsUnlocksAreListedAtTheMomentTheDumpsShowThem) {
    ASSERT_EQ(tutorial_->run.status, 0) << tutorial_->run.err;
    const CsvFile unlocks = ReadCsv(tutorial_->report + "/unlocks.csv");
    const std::vector<json> dumps = DumpLines(tutorial_->run.out);
    EXPECT_EQ(unlocks.header, (std::vector<std::string>{"time_s", "kind", "id", "tier", "price"}));
    const json resources =
        json::parse(testfiles::ReadFile(testsupport::ShippedAssets() + "/scenes/Main.json"))["resources"];
    std::set<std::string> listed;
    double previous = 0.0;
    for (const auto& row : unlocks.rows) {
        ASSERT_EQ(row.size(), 5u);
        // Each purchase is listed with what it cost.
        const std::string priced = row[2] == "express_sales" ? "express_price"
                                   : row[2] == "crate_feed"  ? "crate_feed_price"
                                                             : "";
        if (!priced.empty()) {
            EXPECT_EQ(std::stoi(row[4]), resources[priced].get<int>()) << row[2];
        }
        EXPECT_EQ(row[1], "unlock");  // the tutorial buys no stat tier
        const double at = std::stod(row[0]);
        EXPECT_GE(at, previous);
        previous = at;
        listed.insert(row[2]);
        // Locked in every dump before the moment, unlocked in every dump after it.
        for (const json& d : dumps)
            EXPECT_EQ(d["unlockables"][row[2]] == "Unlocked", d["time"].get<double>() >= at)
                << row[2] << " at " << d["time"];
    }
    // Exactly the unlockables the run opened, the express counter first.
    std::set<std::string> opened;
    for (const auto& [id, state] : dumps.back()["unlockables"].items())
        if (state == "Unlocked" && dumps.front()["unlockables"][id] != "Unlocked") opened.insert(id);
    EXPECT_EQ(listed, opened);
    ASSERT_FALSE(unlocks.rows.empty());
    EXPECT_EQ(unlocks.rows.front()[2], "express_sales");
}

TEST_F(AppBalancingReport, TheSameSeedAndScriptGiveTheSameBytes) {
    ASSERT_EQ(tutorial_->run.status, 0) << tutorial_->run.err;
    const ReportRun again = RunWithReport({"--minutes", "2", "--script", "-"}, TutorialWithTrailingDumps(), "again");
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    for (const char* file : {"/report.csv", "/unlocks.csv"}) {
        const std::string first = testfiles::ReadFile(tutorial_->report + file);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(testfiles::ReadFile(again.report + file), first) << file;
    }
}

// Where --minutes ends the run: without a script the game plays on until then (no demo), with
// one whichever ends first ends the run.
struct TimeLimitCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    std::size_t rows;  // whole seconds 0 .. the end
    double end;        // game time when the run ends
    bool scriptEnds;   // the script ends the run, having printed all its dumps
};

class AppBalancingReportLimit : public ::testing::TestWithParam<TimeLimitCase> {};

TEST_P(AppBalancingReportLimit, EndsTheRunAtTheGameTimeGiven) {
    const TimeLimitCase& c = GetParam();
    const ReportRun r = RunWithReport(c.args, c.script);
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    const CsvFile csv = ReadCsv(r.report + "/report.csv");
    ASSERT_EQ(csv.rows.size(), c.rows);
    EXPECT_EQ(csv.rows.back()[0], std::to_string(c.rows - 1) + ".000");
    const std::vector<json> dumps = DumpLines(r.run.out);
    for (const json& d : dumps) EXPECT_LE(d["time"].get<double>(), c.end + 1e-6);
    const std::size_t scripted = c.args.back() == "-" ? Count(c.script, "dump\n") : 0;
    if (c.scriptEnds) {
        EXPECT_EQ(dumps.size(), scripted);
        ASSERT_FALSE(dumps.empty());
        EXPECT_NEAR(dumps.back()["time"].get<double>(), c.end, 1e-6);
    } else {
        EXPECT_LT(dumps.size(), std::max<std::size_t>(scripted, 1));  // cut short; no demo either
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppBalancingReportLimit,
    ::testing::Values(
        TimeLimitCase{"NoScript", {"--minutes", "0.25"}, "dump\n", 16, 15.0, false},
        TimeLimitCase{
            "ScriptLonger", {"--minutes", "0.5", "--script", "-"}, ShippedScript("tutorial"), 31, 30.0, false},
        TimeLimitCase{"ScriptShorter", {"--minutes", "5", "--script", "-"}, "wait 3.5\ndump\n", 4, 3.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppBalancingReportErrors, AnUnwritableFolderIsAnErrorAndTheRunIsKept) {
    const std::string blocker = TempFolder("report-blocker") + "/file";
    testfiles::WriteFile(blocker, "not a folder");
    const std::string script = "wait 8\ndump\n";
    const std::string data = TempFolder("report-data");
    const auto run =
        RunGame({"--headless", "--script", "-", "--data-dir", data, "--report", blocker + "/report"}, script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("stackworks: report error: cannot create the report folder \"" + blocker + "/report\""),
              std::string::npos)
        << run.err;
    // The run itself went as without a report: the same dump, and its save on disk.
    const auto plain = RunGame({"--headless", "--script", "-", "--data-dir", TempFolder("report-data")}, script);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(run.out, plain.out);
    EXPECT_TRUE(std::filesystem::exists(data + "/SaveData"));
}

TEST(AppBalancingReportPlot, IsDrawnIntoAFolderWhoseNameHasSpacesAndQuotes) {
    if (!testsupport::GnuplotOnPath()) GTEST_SKIP() << "gnuplot is not installed (package gnuplot-nox)";
    const ReportRun r = RunWithReport({"--script", "-"}, "wait 2.5\ndump\n", "it's a \"report\"; $(touch x) dir");
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(testsupport::PngSize(r.report + "/report.png"), (std::pair<unsigned, unsigned>{1280, 720}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(r.report).parent_path() / "x"));
}

// A plot that cannot be drawn: the CSVs are kept, the error says why, the status is 1.
struct PlotFailure {
    const char* name;
    const char* variable;
    std::string plotScript;  // written as report/report.gp under a fresh tools folder; "" none
    const char* error;
    bool needsGnuplot;
};

class AppBalancingReportPlotFailure : public ::testing::TestWithParam<PlotFailure> {};

TEST_P(AppBalancingReportPlotFailure, KeepsTheCsvsAndFails) {
    const PlotFailure& c = GetParam();
    if (c.needsGnuplot && !testsupport::GnuplotOnPath()) GTEST_SKIP() << "gnuplot is not installed";
    std::string value = TempFolder("report-env");
    if (!c.plotScript.empty()) testfiles::WriteFile(value + "/report/report.gp", c.plotScript);
    const ScopedEnv env(c.variable, value);
    const ReportRun r = RunWithReport({"--script", "-"}, "wait 2.5\ndump\n");
    EXPECT_EQ(r.run.status, 1);
    EXPECT_NE(r.run.err.find(c.error), std::string::npos) << r.run.err;
    EXPECT_NE(r.run.err.find("report.csv and unlocks.csv are kept in \"" + r.report + "\""), std::string::npos)
        << r.run.err;
    EXPECT_EQ(ReadCsv(r.report + "/report.csv").rows.size(), 3u);
    EXPECT_EQ(ReadCsv(r.report + "/unlocks.csv").header.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(r.report + "/report.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppBalancingReportPlotFailure,
    ::testing::Values(PlotFailure{"NoGnuplot", "PATH", "", "no plot: gnuplot could not run (not installed", false},
                      PlotFailure{"NoScript", "STACKWORKS_TOOLS_DIR", "", "no plot: the plot script", false},
                      PlotFailure{"ScriptFails", "STACKWORKS_TOOLS_DIR", "exit status 3\n",
                                  "no plot: gnuplot failed with status 3", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
