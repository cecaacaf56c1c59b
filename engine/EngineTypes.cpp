#include "engine/EngineTypes.h"

#include "engine/assets/FieldCodec.h"
#include "engine/inject/SceneContext.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.RegisterComponent<VideoPlayer>("VideoPlayer");
    registry.RegisterComponent<SceneContext>("SceneContext");
    registry.RegisterComponent<Collider>("Collider");
    registry.RegisterComponent<TextLabel>("TextLabel");
    registry.RegisterAsset<VideoClip>("VideoClip");
    registry.RegisterComponent<Renderer>("Renderer");
    registry.RegisterComponent<Camera>("Camera");
}

}  // namespace engine
