#pragma once
// While one lives, the console (standard error) shows warnings and errors only: the headless
// demo speaks to a player through its summary, and its info lines go to the log file alone.

#include <memory>

#include "engine/log/ILogSink.h"

namespace app {

class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    bool wasEnabled_;
    std::shared_ptr<engine::ILogSink> sink_;
};

}  // namespace app
