#pragma once
// A component that tells the scene's container what to offer.

#include "engine/inject/Injector.h"
#include "engine/scene/Component.h"

namespace engine {

class Installer : public Component {
public:
    // Binds this installer's services; runs when the scene is composed, before any injection.
    virtual void InstallBindings(Injector& container) = 0;
};

}  // namespace engine
