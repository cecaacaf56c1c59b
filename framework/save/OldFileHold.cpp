#include "framework/save/OldFileHold.h"

#include <fcntl.h>
#include <unistd.h>

namespace Corvanith::Lite::Utils {

OldFileHold::OldFileHold(const std::filesystem::path& file) : hold_(file) {
    hold_ += ".prev";
    ::unlink(hold_.c_str());  // left over by a crash, or planted; a link there is removed, not followed
    held_ = ::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, hold_.c_str(), 0) == 0;
}

OldFileHold::~OldFileHold() {
    if (held_) ::unlink(hold_.c_str());
}

}  // namespace Corvanith::Lite::Utils
