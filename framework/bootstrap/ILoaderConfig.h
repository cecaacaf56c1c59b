#pragma once
// Editor-time configuration of the loader: a contract for editor tooling only.

#include <string>

#include "framework/bootstrap/EditorSceneLoadMode.h"

namespace Corvanith::Lite::Bootstrap {

class ILoaderConfig {
public:
    virtual ~ILoaderConfig() = default;
    // Path of the main scene.
    virtual std::string MainScene() const = 0;
    // What to load when play starts in the editor.
    virtual EditorSceneLoadMode GetEditorSceneLoadMode() const = 0;
    // Scene that was open in the editor when play started.
    virtual std::string CurrentScenePath() const = 0;
    virtual void SetCurrentScenePath(std::string path) = 0;
    // Whether the splash video plays when play starts in the editor.
    virtual bool ShowSplashScreenOnPlay() const = 0;
};

}  // namespace Corvanith::Lite::Bootstrap
