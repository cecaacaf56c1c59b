#pragma once
// The base of one-shot animations; can play on its own at start-up, but not during the first
// second of a level (objects placed with the level should not all pop at once).

#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class BaseAnimation : public engine::Component {
public:
    virtual void Play() = 0;
    void Start() override;

    static void Describe(auto& type) { type.Field("_playOnStart", &BaseAnimation::_playOnStart); }

protected:
    bool _playOnStart = false;
};

}  // namespace Corvanith::GameName
