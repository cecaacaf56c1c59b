#pragma once
// The save file's bytes: one compact JSON object whose member values are all strings.

#include <optional>
#include <string>
#include <string_view>

#include "framework/save/SaveEntries.h"

namespace Corvanith::Lite::Utils {

// The entries of a save file in member order; an empty file is an empty store. nullopt when
// the bytes are not one JSON object of string members (a later duplicate member wins, at the
// position of the first).
std::optional<SaveEntries> ParseSaveFile(std::string_view bytes);

// The file's bytes: UTF-8 without byte-order mark, no whitespace, members in entry order.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
std::string SerializeSaveFile(const SaveEntries& entries);

// A JSON string literal of the text, escaped as the file writes it.
std::string JsonStringLiteral(std::string_view text);

}  // namespace Corvanith::Lite::Utils
