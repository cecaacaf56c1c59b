/*
 * Adds the main camera's state to the dump as JSON. AddCameraDump registers one callback, which
 * looks the camera up again for each dump, so a change of scene needs no new registration.
 * CameraJson then reads the position and lens values from the camera itself and the target names
 * from the virtual camera behind it.
 */
#include "app/CameraDump.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// An empty handle gives JSON null, so the member is written either way.
DumpJson TargetName(const engine::Handle<engine::Transform>& target) {
    if (const engine::Transform* t = target.Get()) return t->gameObject().Name();
    return nullptr;
}

DumpJson CameraJson(const engine::Camera& camera) {
    const engine::Vector3 p = camera.transform().position();
    // The camera the brain drove last; without a brain, whichever would drive it now.
    const engine::CameraBrain* brain = camera.GetComponent<engine::CameraBrain>();
    // May be null even with a brain; follow and lookAt are then both null.
    const engine::VirtualCamera* source = brain ? brain->DrivenBy() : engine::VirtualCamera::Active();
    DumpJson j = DumpJson::object();
    j["position"] = {p.x, p.y, p.z};
    j["follow"] = source ? TargetName(source->follow) : nullptr;
    j["lookAt"] = source ? TargetName(source->lookAt) : nullptr;
    j["fieldOfView"] = camera.fieldOfView;
    j["orthographicSize"] = camera.orthographicSize;
    return j;
}

}  // namespace

void AddCameraDump(StateDump& dump) {
    dump.Add([](DumpJson& j, const DumpScenes&) {
        if (const engine::Camera* camera = engine::FindMainCamera(engine::Engine::Current().scenes()))
            j["camera"] = CameraJson(*camera);
    });
}

}  // namespace app
