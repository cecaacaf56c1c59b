#include "framework/save/OldFileHold.h"

#include <unistd.h>

namespace Corvanith::Lite::Utils {

OldFileHold::OldFileHold(const std::filesystem::path& file) : hold_(file) {
    hold_ += ".prev";
    ::unlink(hold_.c_str());  // left over by a crash
    held_ = ::link(file.c_str(), hold_.c_str()) == 0;
}

OldFileHold::~OldFileHold() {
    if (held_) ::unlink(hold_.c_str());
}

}  // namespace Corvanith::Lite::Utils
