/*
 * Hands the message to JavaScript, which marks the failure on Module and writes the decoded UTF-8
 * into the status element.
 */
#include "app/web/PageStatus.h"

#include <emscripten.h>

namespace app {
namespace {

// clang-format off
EM_JS(void, SetStatusLine, (const char* text), {
    Module.stackworksFailed = true;
    document.getElementById('status').textContent = UTF8ToString(text);
});
// clang-format on

}  // namespace

void ShowOnPage(const std::string& text) { SetStatusLine(text.c_str()); }

}  // namespace app
