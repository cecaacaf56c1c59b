#pragma once
// A box of the level that a virtual camera's view is kept over (VirtualCamera::confiner).
//
// What is confined: the view's footprint on the floor, the floor being the horizontal plane at
// the bottom of the box. The footprint is the four points where the rays through the middles of
// the screen's edges (top, bottom, left, right) meet that plane. On each floor axis (world x and
// z) the camera is moved sideways, keeping its rotation and height, by the least distance that
// puts the footprint's span inside the box's span. A footprint already inside the box is left
// alone. A view with an edge ray at or above the horizon is not confined: its footprint has no
// far edge to keep anywhere.
//
// A span wider than the box must overhang it. The overhang goes where the camera stands along
// the span: a tilted view, whose camera stands behind its footprint, keeps its near edge on the
// box and overhangs on the far side only (into the distance, above the far wall, as a view
// from above at an angle always does); a view whose camera stands over the middle of the span
// (across the screen, seen straight on) overhangs both sides equally. In between the overhang
// is shared in proportion, so the camera never jumps.
//
// So at a wall the screen's edge on that side stops at the box's side: the wall stays at the
// edge of the screen and what lies beyond it stays out of view.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// The projection of a view, as much as the confiner needs of it.
struct ViewLens {
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    bool orthographic = false;      // parallel rays instead
    float orthographicSize = 5.0f;  // half the view's height, world units (orthographic)
    float aspect = 16.0f / 9.0f;    // width / height of the screen
};

class CameraConfiner : public Component {
public:
    // The box: its centre in the object's local space and its size, scaled by the object's scale
    // (the object's rotation is ignored: the box stays aligned with the world axes).
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 size{1.0f, 0.0f, 1.0f};

    // The box in world space.
    Bounds WorldBox() const;
    // The position a camera at `position` turned by `rotation` with that lens moves to.
    Vector3 Confine(Vector3 position, Quaternion rotation, const ViewLens& lens) const;

    static void Describe(auto& type) {
        type.Field("center", &CameraConfiner::center).Field("size", &CameraConfiner::size);
    }
};

}  // namespace engine
