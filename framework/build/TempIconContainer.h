#pragma once
// A placeholder icon asset; the running game reads it nowhere.

#include <string>

#include "engine/assets/DataAsset.h"

namespace Corvanith::Lite::Build {

class TempIconContainer : public engine::DataAsset {
public:
    // The texture's name.
    const std::string& TempIcon() const { return _tempIcon; }
    static void Describe(auto& type) { type.Field("_tempIcon", &TempIconContainer::_tempIcon); }

private:
    std::string _tempIcon;
};

}  // namespace Corvanith::Lite::Build
