#pragma once
// The bridge to the platform's tracking-permission prompt; this platform has no prompt, so it
// carries no operations.

namespace Corvanith::Analytics {

class IdfaAuthorizationNativeWrapper {
public:
    IdfaAuthorizationNativeWrapper() = default;
};

}  // namespace Corvanith::Analytics
