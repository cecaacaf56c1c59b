#pragma once
// A video clip stand-in: the splash has a length and a title; the windowed front end draws it.

#include <string>

#include "engine/assets/DataAsset.h"

namespace engine {

class VideoClip : public DataAsset {
public:
    // Length of the clip, seconds.
    float duration = 0.0f;
    // Text the front end shows while the clip plays.
    std::string title;

    static void Describe(auto& type) {
        type.Field("duration", &VideoClip::duration);
        type.Field("title", &VideoClip::title);
    }
};

}  // namespace engine
