#pragma once
// The debug console's options: read-only properties shown with their value and actions run on
// request, each in a category and ordered within it by a sort value. The front ends list them
// (the windowed console) or run one by name (the script's `console` command).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct DebugOption {
    std::string name;
    std::string category;
    int sortOrder = 0;
    // A property's current value (a JSON string, number or bool); empty for an action.
    std::function<nlohmann::json()> value;
    // What an action does; empty for a property.
    std::function<void()> action;

    bool IsAction() const { return static_cast<bool>(action); }
};

class DebugOptions {
public:
    // Adds an option; a second option of the same name is refused with a warning.
    void Add(DebugOption option);
    // The option of that name, or nullptr.
    const DebugOption* Find(std::string_view name) const;
    // Every option for display: categories by name, within one by sort value, ties in the
    // order they were added.
    std::vector<const DebugOption*> Listed() const;
    // The names in listed order, comma-separated (for messages).
    std::string NameList() const;

private:
    std::vector<DebugOption> options_;
};

}  // namespace engine
