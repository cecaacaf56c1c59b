/*
 * Replaces the console's own output with a sink that drops Info records for the life of the
 * object; the constructor makes the swap and the destructor undoes it.
 */
#include "app/QuietConsole.h"

#include "engine/log/ConsoleLogSink.h"
#include "engine/log/Log.h"

namespace app {

namespace {
class ProblemsOnly final : public engine::ILogSink {
public:
    void Write(const engine::LogRecord& record) override {
        if (record.level != engine::LogLevel::Info) console_.Write(record);
    }

private:
    engine::ConsoleLogSink console_;
};
}  // namespace

QuietConsole::QuietConsole() : wasEnabled_(engine::Log::ConsoleEnabled()), sink_(std::make_shared<ProblemsOnly>()) {
    // A console already switched off stays silent.
    engine::Log::SetConsoleEnabled(false);
    if (wasEnabled_) engine::Log::AddSink(sink_);
}

QuietConsole::~QuietConsole() {
    engine::Log::RemoveSink(sink_);
    // Puts back the remembered state, so a console that was off stays off.
    engine::Log::SetConsoleEnabled(wasEnabled_);
}

}  // namespace app
