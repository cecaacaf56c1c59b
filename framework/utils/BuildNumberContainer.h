#pragma once
// The build number, a settings asset at "Corvanith/BuildNumber" (0 when the game has none).

#include <memory>

#include "engine/assets/DataAsset.h"

namespace Corvanith::Lite::Utils {

class BuildNumberContainer : public engine::DataAsset {
public:
    // The loaded container, or a new empty one (logged) when the asset is absent; cached.
    static std::shared_ptr<BuildNumberContainer> Instance();
    int BuildNumber() const { return _buildNumber; }

    static void Describe(auto& type) { type.Field("_buildNumber", &BuildNumberContainer::_buildNumber); }
    // Forgets the cached container (tests; a new asset folder).
    static void ResetInstance() { Cached().reset(); }

private:
    static std::shared_ptr<BuildNumberContainer>& Cached();
    int _buildNumber = 0;
};

}  // namespace Corvanith::Lite::Utils
