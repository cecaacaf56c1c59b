#pragma once
// The layout of a JSON text taken out before parsing: the level files are indented by hand, and
// the parser spends as long on every space and line break as on a character of a value.

#include <string>

namespace engine {

// `text` without the whitespace between its tokens. Strings are copied as they are, and a space
// is kept where two tokens would otherwise run together ("1 2" must not become "12"), so the
// result parses to the same value as `text`, or fails as `text` does. Positions in it are not
// those of `text`: an error message should be worked out from `text` itself.
std::string CompactJson(const std::string& text);

}  // namespace engine
