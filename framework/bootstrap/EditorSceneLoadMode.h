#pragma once
// What the scene editor loads when play starts there; the running game never reads it.

namespace Corvanith::Lite::Bootstrap {

enum class EditorSceneLoadMode {
    GameBuildLogic = 0,             // behave as the built game
    CurrentSceneWithMainScene = 1,  // main scene plus the scene open in the editor
    CurrentScene = 2,               // only the scene open in the editor
};

}  // namespace Corvanith::Lite::Bootstrap
