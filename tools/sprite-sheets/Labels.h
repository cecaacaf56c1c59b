#pragma once
// The label textures drawn on the item models (assets/textures/label-*.png): a shipping label
// for raw boxes, the stamper's seal, and a product label that each product's material tints.

#include <filesystem>

namespace sprites {

// Writes every label texture into `folder`; false (with a message) when one cannot be written.
bool WriteLabels(const std::filesystem::path& folder);

}  // namespace sprites
