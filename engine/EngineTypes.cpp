#include "engine/EngineTypes.h"

#include "engine/assets/FieldCodec.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.RegisterComponent<VideoPlayer>("VideoPlayer");
    registry.RegisterAsset<VideoClip>("VideoClip");
    registry.RegisterComponent<Renderer>("Renderer");
}

}  // namespace engine
