#pragma once
// The `dump` line: one JSON object with the game state. Each subsystem adds its members
// through a contributor, in the order the contributors were added.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DumpScenes.h"

namespace app {

using DumpJson = nlohmann::ordered_json;

class StateDump {
public:
    // Writes its members; `scenes` is the loaded scenes walked once for the whole line.
    using Contributor = std::function<void(DumpJson&, const DumpScenes& scenes)>;
    // The engine's members: time, frame, scene.
    StateDump();
    // Adds members written by a subsystem.
    void Add(Contributor contributor) { contributors_.push_back(std::move(contributor)); }
    // The state now, as one line of JSON.
    std::string Line() const;

private:
    std::vector<Contributor> contributors_;
};

}  // namespace app
