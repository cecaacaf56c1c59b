#include "engine/assets/CompactJson.h"

namespace engine {

namespace {
// What JSON itself counts as whitespace between tokens.
bool IsLayout(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters that end a token on their own: no space is needed beside them.
bool IsDelimiter(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"'; }
}  // namespace

std::string CompactJson(const std::string& text) {
    // Written through a pointer into a buffer of the input's size: the output is never longer.
    std::string out(text.size(), '\0');
    char* w = out.data();
    const char* const begin = w;
    const char* p = text.data();
    const char* const end = p + text.size();
    bool gap = false;
    while (p != end) {
        const char c = *p++;
        if (IsLayout(c)) {
            gap = true;
            continue;
        }
        // Numbers and literals (and anything the parser will refuse) keep one space between them.
        if (gap && w != begin && !IsDelimiter(w[-1]) && !IsDelimiter(c)) *w++ = ' ';
        gap = false;
        *w++ = c;
        if (c != '"') continue;
        // A string, copied up to and with its closing quote (or to the end of an unclosed one).
        while (p != end) {
            const char s = *p++;
            *w++ = s;
            if (s == '"') break;
            if (s == '\\' && p != end) *w++ = *p++;
        }
    }
    out.resize(static_cast<std::size_t>(w - begin));
    return out;
}

}  // namespace engine
