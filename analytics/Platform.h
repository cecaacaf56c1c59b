#pragma once
// The platform a build runs on, as far as analytics keys care.

namespace Corvanith::Analytics {

enum class Platform {
    Android,
    IPhone,
    LinuxDesktop,
    WindowsDesktop,
    MacDesktop,
};

}  // namespace Corvanith::Analytics
