/*
 * Fills a type registry with the engine's components and data assets, tying each C++ type to the
 * string that stands for it in data. It is one straight run of calls without branches, so a
 * registry knows these types once the function has run on it. A new engine type needs both its
 * header included above and a line in the function, because the templates are instantiated with
 * the type itself.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FieldCodec.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/inject/SceneContext.h"
#include "engine/input/GestureInput.h"
#include "engine/movement/CharacterController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Grid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.RegisterComponent<VideoPlayer>("VideoPlayer");
    registry.RegisterComponent<SceneContext>("SceneContext");
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<Rigidbody>("Rigidbody");
    registry.RegisterComponent<TextLabel>("TextLabel");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<UiRect>("UiRect");
    registry.RegisterComponent<UiCanvas>("UiCanvas");
    registry.RegisterComponent<VerticalList>("VerticalList");
    // Data assets take RegisterAsset and components RegisterComponent; which one applies follows
    // from the type, not from its place in the list.
    registry.RegisterAsset<SpriteSheet>("SpriteSheet");
    registry.RegisterAsset<VideoClip>("VideoClip");
    registry.RegisterComponent<Renderer>("Renderer");
    registry.RegisterComponent<Grid>("Grid");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<VirtualCamera>("VirtualCamera");
    registry.RegisterComponent<CameraBrain>("CameraBrain");
    registry.RegisterComponent<CameraConfiner>("CameraConfiner");
    // A clip file gives this string as its "type", so it has to stay the same even if the class is
    // renamed.
    registry.RegisterAsset<AnimationClip>("AnimationClip");
    registry.RegisterComponent<Animator>("Animator");
    registry.RegisterComponent<CharacterController>("CharacterController");
    registry.RegisterComponent<GestureInput>("GestureInput");
}

}  // namespace engine
