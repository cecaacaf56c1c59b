#include "analytics/SHA256Util.h"

#include "framework/save/HexText.h"
#include "framework/save/Sha256.h"

namespace Corvanith::Analytics {

std::string SHA256Util::Hash(std::string_view value) {
    // std::string holds UTF-8 already, so the bytes are hashed as they are.
    return Lite::Utils::HexText(Lite::Utils::Sha256(value), Lite::Utils::HexCase::Lower);
}

}  // namespace Corvanith::Analytics
