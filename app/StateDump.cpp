/*
 * Collects contributors in a list and, for each dump, runs them over one fresh JSON object. The
 * constructor adds the engine's own first, so time, frame and scene lead the line.
 */
#include "app/StateDump.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"

namespace app {

StateDump::StateDump() {
    Add([](DumpJson& j, const DumpScenes&) {
        engine::Engine& e = engine::Engine::Current();
        // Microseconds are plenty and keep the line free of binary rounding noise.
        j["time"] = std::round(e.time().exactTime * 1e6) / 1e6;
        j["frame"] = e.time().frameCount;
        engine::Scene* active = e.scenes().GetActiveScene();
        // Without an active scene the member stays, as an empty string.
        j["scene"] = active ? active->name() : "";
    });
}

std::string StateDump::Line() const {
    DumpJson j = DumpJson::object();
    const DumpScenes scenes(engine::Engine::Current().scenes());
    for (const auto& c : contributors_) c(j, scenes);
    return j.dump();
}

}  // namespace app
