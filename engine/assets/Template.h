#pragma once
// A template (prefab): a checked object description that Instantiate copies into a scene.

#include <memory>
#include <string>

#include "engine/assets/ReadContext.h"

namespace engine {

struct Template {
    // Asset path, e.g. "templates/Box".
    std::string path;
    // The root object's description (same format as an object in a scene file).
    Json root;
};

// A field that names a template; empty when the scene leaves it unset.
struct TemplateRef {
    std::shared_ptr<const Template> asset;
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace engine
