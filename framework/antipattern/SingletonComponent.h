#pragma once
// A base for components of which only one may exist. T is the concrete component type.

#include <string>

#include "engine/core/Handle.h"
#include "engine/inject/Injector.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Corvanith::Lite::AntiPattern {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // How a duplicate is removed.
    enum class DestroyStrategy { Component = 0, WholeObject = 1 };

    // The instance; made on a new object "<type name>" when there is none, unless the
    // application is quitting (then none).
    static T* Instance();

    void OnCreate() override;
    void OnDestroy() override;
    // Whether the instance's object survives scene changes.
    virtual bool IsPersistent() const { return true; }
    virtual DestroyStrategy MultipleInstanceDestroyStrategy() const { return DestroyStrategy::Component; }

private:
    static bool ApplicationQuit() {
        engine::Engine* e = engine::Engine::TryCurrent();
        if (!e || e->isQuitting()) _applicationQuit = true;
        return _applicationQuit;
    }
    static void MarkPersistent(engine::GameObject& go) { engine::Engine::Current().scenes().MarkPersistent(go); }

    static inline engine::Handle<T> _instance;
    static inline bool _applicationQuit = false;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    if (!_instance && !ApplicationQuit()) {
        engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
        engine::Scene& target = scene ? *scene : engine::Engine::Current().scenes().PersistentScene();
        engine::GameObject* go = target.CreateObject("<" + engine::ReadableTypeName(typeid(T)) + ">");
        go->AddComponent<T>();  // its OnCreate takes the instance and marks it persistent
    }
    return _instance.Get();
}

template <class T>
void SingletonComponent<T>::OnCreate() {
    T* self = static_cast<T*>(this);
    if (!_instance) {
        _instance = self;
        if (self->IsPersistent()) MarkPersistent(gameObject());
        return;
    }
    if (_instance.Get() == self) return;
    if (MultipleInstanceDestroyStrategy() == DestroyStrategy::WholeObject)
        engine::Destroy(&gameObject());
    else
        engine::Destroy(this);
}

template <class T>
void SingletonComponent<T>::OnDestroy() {
    ApplicationQuit();  // the instance goes down with the quitting application: remember it
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
}

}  // namespace Corvanith::Lite::AntiPattern
