#pragma once
// The folder and store environment the fuzz targets load their inputs from.

#include <filesystem>
#include <string_view>

#include "framework/save/SaveEnvironment.h"

namespace fuzzing {

// A fresh per-process folder in memory-backed storage when there is some, removed at exit
// (with the folders of earlier runs that crashed); the log is silenced.
const std::filesystem::path& Folder();
// An environment over Folder() without flushes to disk and with fixed clocks.
Corvanith::Lite::Utils::SaveEnvironment Environment();
// Empties Folder(), so each input starts from nothing: the store keeps broken files aside under
// names dated to the second, and the fixed clock would otherwise run out of names.
void Clear();
// Replaces a file in Folder() with the bytes.
void Put(std::string_view name, const std::uint8_t* data, std::size_t size);
// Stops the process loudly when a property does not hold.
void Require(bool condition, const char* what);

}  // namespace fuzzing
