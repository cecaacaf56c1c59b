#pragma once
// A receiver of the dispatcher's events that forwards them to one analytics back end.

#include <optional>
#include <string>

namespace Corvanith::Analytics {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    // Starts the back end with the user's consent, or turns the provider off without it.
    virtual void Initialize(bool consent, const std::optional<std::string>& customUserId) = 0;
};

}  // namespace Corvanith::Analytics
