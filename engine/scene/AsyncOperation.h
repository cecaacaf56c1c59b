#pragma once
// A background scene load in progress.

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Scene;

class AsyncOperation {
public:
    // True once the scene is loaded and activated.
    bool isDone() const { return done_; }
    // 0..1; stops at 0.9 while the loaded scene waits for permission to activate.
    float progress() const { return progress_; }
    // While false the loaded scene waits; setting it true lets it activate as soon as it is loaded.
    bool allowSceneActivation = true;
    // Raised once, right after the scene is activated.
    Event<AsyncOperation&> completed;
    // Build index of the scene being loaded.
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace engine
