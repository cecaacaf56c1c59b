#pragma once
// The progression status of a progression event, passed unchanged to the analytics service.

namespace Corvanith::Analytics {

enum class ServiceProgression {
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

// The status's name as the service records it ("Start", ...; "Undefined" for unknown values).
const char* ProgressionName(ServiceProgression status);

}  // namespace Corvanith::Analytics
