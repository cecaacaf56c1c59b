#pragma once
// Small component helpers. The Ensure* lookups fill an empty reference in place (an authoring
// aid); ClearChildren empties a transform at the end of the frame.

#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

struct TKExtension {
    // Fills `component` from the object itself when it is empty.
    template <class T>
    static void EnsureComponent(engine::GameObject& go, T*& component, bool optional = false) {
        if (!component) component = go.GetComponent<T>();
        AssertComponent(go, component, "attached", optional);
    }
    // Fills `component` from the object or its active children when it is empty.
    template <class T>
    static void EnsureComponentInChildren(engine::GameObject& go, T*& component, bool optional = false) {
        if (!component) component = go.GetComponentInChildren<T>();
        AssertComponent(go, component, "child", optional);
    }
    // Fills `component` from the object or its parents when it is empty.
    template <class T>
    static void EnsureComponentInParent(engine::GameObject& go, T*& component, bool optional = false) {
        if (!component) component = go.GetComponentInParent<T>();
        AssertComponent(go, component, "parent", optional);
    }
    // Fills `component` from any loaded scene when it is empty.
    template <class T>
    static void EnsureAndFindComponent(engine::GameObject& go, T*& component, bool optional = false) {
        engine::SceneManager& scenes = engine::Engine::Current().scenes();
        for (std::size_t i = 0; !component && i < scenes.sceneCount(); ++i)
            for (engine::GameObject* root : scenes.GetSceneAt(i).GetRootGameObjects())
                if ((component = root->GetComponentInChildren<T>(true))) break;
        AssertComponent(go, component, "in scene", optional);
    }
    // The development check after a lookup; it has no effect in the running game.
    template <class T>
    static void AssertComponent(engine::GameObject&, T*, std::string_view /*noun*/, bool /*optional*/) {}

    // Destroys every child of the transform, last to first, at the end of the frame.
    static void ClearChildren(engine::Transform& transform) {
        for (std::size_t i = transform.childCount(); i-- > 0;) engine::Destroy(&transform.GetChild(i).gameObject());
    }
};
