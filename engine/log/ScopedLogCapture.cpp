/*
 * Adds a capture sink to the process-wide log and undoes this on destruction, so nested captures
 * must end in reverse order.
 */
#include "engine/log/ScopedLogCapture.h"

#include "engine/log/Log.h"

namespace engine {

ScopedLogCapture::ScopedLogCapture(Console console)
    : sink_(std::make_shared<CaptureLogSink>()), consoleWasEnabled_(Log::ConsoleEnabled()) {
    if (console == Console::Silence) {
        Log::SetConsoleEnabled(false);
    }
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
    Log::SetConsoleEnabled(consoleWasEnabled_);
}

}  // namespace engine
