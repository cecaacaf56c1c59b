#pragma once
// An assets folder for the scene and template fuzz target: the repository's assets (linked,
// never written) beside a folder of its own that each input is written to.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzing {

// "<Folder()>/assets": every entry of the repository's assets folder linked in, plus "fuzzed/".
const std::filesystem::path& AssetsRoot();
// Replaces the asset file "fuzzed/<name>.json" with the bytes; returns its asset path.
std::string FuzzedAsset(std::string_view name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
