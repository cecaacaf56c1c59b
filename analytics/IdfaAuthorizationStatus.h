#pragma once
// The platform's tracking-permission states; the integers match the platform's.

namespace Corvanith::Analytics {

enum class IdfaAuthorizationStatus : int {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

}  // namespace Corvanith::Analytics
