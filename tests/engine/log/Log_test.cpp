/*
 * Checks the static Log front end: how a line travels from Info, Warning or Error to the console
 * on stderr and to each registered sink. The console switch and the sink list are shared by all
 * tests in the process, so each test must put back what it changes. ScopedLogCapture does this for
 * its own part: it registers a capturing sink, turns the console off unless told to keep it, and
 * restores the switch at the end of its scope. The later tests cover sinks that call back into Log
 * while a line is being written.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/log/CaptureLogSink.h"
#include "engine/log/ScopedLogCapture.h"

namespace engine {
namespace {

TEST(LogTest, CaptureKeepsLevelMessageAndContextInOrder) {
    ScopedLogCapture capture;
    Log::Info("loaded 3 recipes");
    Log::Warning("belt has no output", "Belt 7");
    Log::Error("save failed", "SaveSystem");

    ASSERT_EQ(capture.Records().size(), 3u);
    EXPECT_EQ(capture.Records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Records()[0].message, "loaded 3 recipes");
    EXPECT_EQ(capture.Records()[0].context, "");
    EXPECT_EQ(capture.Records()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Records()[1].context, "Belt 7");
    EXPECT_EQ(capture.Records()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Records()[2].message, "save failed");

    // Count takes an optional level: one of the three records is a warning, and without a level
    // all three count.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.Count(), 3u);
    EXPECT_TRUE(capture.Contains("no output"));
    EXPECT_TRUE(capture.Contains("no output", LogLevel::Warning));
    EXPECT_FALSE(capture.Contains("no output", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("Belt 7"));  // Context is not part of the message.

    capture.Sink().Clear();
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(LogTest, FormatsLineWithAndWithoutContext) {
    EXPECT_EQ(FormatLogLine({LogLevel::Warning, "belt jammed", "Belt 7"}), "[warning] belt jammed (Belt 7)");
    EXPECT_EQ(FormatLogLine({LogLevel::Info, "ready", ""}), "[info] ready");
    EXPECT_EQ(FormatLogLine({LogLevel::Error, "boom", ""}), "[error] boom");
}

TEST(LogTest, ConsoleWritesToStderrAndNeverToStdout) {
    ScopedLogCapture capture(ScopedLogCapture::Console::Keep);
    // Keep leaves the switch as it was found, so this test needs a console that earlier tests left
    // on.
    ASSERT_TRUE(Log::ConsoleEnabled());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Info("hello");
    Log::Warning("belt jammed", "Belt 7");
    Log::Error("oops");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "[info] hello\n[warning] belt jammed (Belt 7)\n[error] oops\n");
}

TEST(LogTest, ScopedCaptureSilencesConsoleAndRestoresIt) {
    // Sets a known starting value, so the restored state checked below does not depend on earlier
    // tests.
    Log::SetConsoleEnabled(true);
    {
        ScopedLogCapture capture;
        EXPECT_FALSE(Log::ConsoleEnabled());
        testing::internal::CaptureStderr();
        Log::Warning("quiet");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(capture.Contains("quiet", LogLevel::Warning));
    }
    EXPECT_TRUE(Log::ConsoleEnabled());

    {
        ScopedLogCapture outer;
        {
            ScopedLogCapture inner(ScopedLogCapture::Console::Keep);
            EXPECT_FALSE(Log::ConsoleEnabled());  // Keeps what the outer scope set.
            Log::Info("both");
            EXPECT_TRUE(inner.Contains("both"));
        }
        Log::Info("outer only");
        // The outer capture saw "both" as well as "outer only": a nested capture adds a listener
        // and does not take lines away from the outer one.
        EXPECT_EQ(outer.Count(), 2u);
    }
    EXPECT_TRUE(Log::ConsoleEnabled());
}

TEST(LogTest, AddRemoveAndClearSinks) {
    ScopedLogCapture silence;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Log::AddSink(sink);  // A second add must not double every line.
    Log::Info("one");
    EXPECT_EQ(sink->Count(), 1u);

    EXPECT_TRUE(Log::RemoveSink(sink));
    // Removing a sink that is no longer registered is allowed and reports false.
    EXPECT_FALSE(Log::RemoveSink(sink));
    Log::Info("two");
    EXPECT_EQ(sink->Count(), 1u);

    Log::AddSink(sink);
    Log::ClearSinks();
    Log::Info("three");
    EXPECT_EQ(sink->Count(), 1u);
    EXPECT_EQ(silence.Count(), 2u);  // ClearSinks removed the scoped sink too; it saw "one", "two".
}

// Sinks that change the sink list from inside Write: the running write keeps its own view.
class MutatingSink final : public ILogSink {
public:
    std::shared_ptr<ILogSink> toAdd;
    std::shared_ptr<ILogSink> toRemove;
    int writes = 0;

    void Write(const LogRecord&) override {
        ++writes;
        if (toAdd) {
            // The exchange empties the member before the call, so the change happens on the first
            // write only and not again on later lines.
            Log::AddSink(std::exchange(toAdd, nullptr));
        }
        if (toRemove) {
            // The moved-out pointer dies at the end of this statement while Write is still
            // running. If it was the last reference apart from Log's, the running write must keep
            // the sink alive until Write returns.
            Log::RemoveSink(std::exchange(toRemove, nullptr));
        }
    }
};

TEST(LogTest, SinkAddedOrRemovedWhileWritingTakesEffectOnNextLine) {
    ScopedLogCapture silence;
    auto mutating = std::make_shared<MutatingSink>();
    auto added = std::make_shared<CaptureLogSink>();
    auto removed = std::make_shared<CaptureLogSink>();
    mutating->toAdd = added;
    mutating->toRemove = removed;
    // Registered ahead of `removed`, so with sinks called in the order they were added, the
    // removal happens before `removed` has received the line. It must still get "first", and
    // `added` must not.
    Log::AddSink(mutating);
    Log::AddSink(removed);

    Log::Info("first");
    EXPECT_EQ(added->Count(), 0u);
    EXPECT_EQ(removed->Count(), 1u);

    Log::Info("second");
    EXPECT_EQ(added->Count(), 1u);
    // Still 1: the removal made during "first" holds from this line on.
    EXPECT_EQ(removed->Count(), 1u);

    Log::RemoveSink(mutating);
    Log::RemoveSink(added);
}

TEST(LogTest, SinkRemovingItselfWhileWritingSurvives) {
    ScopedLogCapture silence;
    auto self = std::make_shared<MutatingSink>();
    // Makes the sink own itself, a cycle that only the exchange in Write breaks. Without it the
    // object would never be freed and `watch` would not expire.
    self->toRemove = self;
    Log::AddSink(self);
    std::weak_ptr<MutatingSink> watch = self;
    self.reset();  // Log now holds the only reference while the sink removes itself.

    Log::Info("bye");
    EXPECT_TRUE(watch.expired());
    Log::Info("after");
    // The plain capture got both lines, so the removal did not disturb delivery to the other sink.
    EXPECT_EQ(silence.Count(), 2u);
}

// Answers each line with another one, which would go on until the stack ran out if Log set no
// limit.
class RecursiveSink final : public ILogSink {
public:
    int writes = 0;
    void Write(const LogRecord&) override {
        ++writes;
        Log::Warning("sink logging from inside Write");
    }
};

TEST(LogTest, SinkThatLogsDoesNotRecurseForever) {
    ScopedLogCapture silence;
    auto sink = std::make_shared<RecursiveSink>();
    Log::AddSink(sink);
    Log::Info("start");
    Log::RemoveSink(sink);
    // The bounds leave the exact depth open: more than one write shows that a nested line does get
    // delivered, fewer than ten that the nesting is cut off.
    EXPECT_GT(sink->writes, 1);
    EXPECT_LT(sink->writes, 10);
}

// Callers skip building lines nobody hears, so Heard must turn true with each way of listening.
TEST(LogTest, HeardWhileTheConsoleOrASinkListens) {
    const bool console = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    // Holds only if no sink is left registered, so a test that forgets to remove its sink can make
    // this one fail.
    EXPECT_FALSE(Log::Heard());
    {
        ScopedLogCapture capture;
        EXPECT_TRUE(Log::Heard());
    }
    EXPECT_FALSE(Log::Heard());
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(Log::Heard());
    // Puts back the value saved at the top, because the switch outlives the test.
    Log::SetConsoleEnabled(console);
}

}  // namespace
}  // namespace engine
