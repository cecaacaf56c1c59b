/*
 * Turns refusal events into timed changes of a renderer's colour and mesh centre. While the
 * component is enabled, the event handler calls Flash, which records the renderer's resting look
 * and the start time in _running. Update recomputes the look from that record and the elapsed
 * time, and drops the entry once its time is up.
 */
#include "game/tools/RefusalFlash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

namespace {
// Shakes a second.
constexpr float ShakeRate = 9.0f;
}  // namespace

float RefusalFlash::FlashAt(float progress) {
    const float p = engine::Mathf::Clamp01(progress);
    // Up quickly, held, then back down over the last part.
    constexpr float Up = 0.15f, Down = 0.55f;
    // With the default 0.6 s duration the colour rises for 0.09 s, holds until 0.33 s and fades
    // until 0.6 s; progress 0.775 gives 0.225 / 0.45, half way back.
    if (p < Up) return p / Up;
    if (p < Down) return 1.0f;
    return (1.0f - p) / (1.0f - Down);
}

float RefusalFlash::ShakeAt(float seconds, float duration) {
    if (duration <= 0.0f) return 0.0f;
    // The swing shrinks linearly to nothing, so the mesh reaches its resting centre without a jump
    // even when the duration ends in mid-shake: 0.6 s holds 5.4 shakes.
    const float fade = 1.0f - engine::Mathf::Clamp01(seconds / duration);
    return std::sin(2.0f * std::numbers::pi_v<float> * ShakeRate * seconds) * fade;
}

void RefusalFlash::OnEnable() {
    _refusedConnection = GameplayEvents::RefusedEvent.Connect([this](engine::Transform* pad) {
        if (pad) Flash(*pad);
    });
}

void RefusalFlash::OnDisable() {
    _refusedConnection.Disconnect();
    // Restoring must come before the clear, because the entries hold the resting colour and
    // centre.
    for (const Running& flash : _running) Restore(flash);
    _running.clear();
}

bool RefusalFlash::IsFlashing(const engine::Renderer& renderer) const {
    return std::any_of(_running.begin(), _running.end(),
                       [&](const Running& flash) { return flash.renderer.Get() == &renderer; });
}

void RefusalFlash::Flash(engine::Transform& pad) {
    engine::Renderer* renderer = pad.gameObject().GetComponent<engine::Renderer>();
    if (!renderer) renderer = engine::FindFirstActiveRenderer(pad.gameObject());
    if (!renderer) return;
    const float now = engine::Time().time;
    // A renderer has at most one entry. Recording it again in mid-flash would take the tinted
    // colour and shifted centre for its resting look, so only the start time moves.
    for (Running& flash : _running)
        if (flash.renderer.Get() == renderer) {
            flash.startedAt = now;
            return;
        }
    _running.push_back(
        {engine::Handle<engine::Renderer>(renderer), renderer->material.color, renderer->meshCenter, now});
}

void RefusalFlash::Update() {
    const float now = engine::Time().time;
    // The predicate also does the frame's drawing work: returning true ends a flash, returning
    // false keeps it running.
    std::erase_if(_running, [&](const Running& flash) {
        engine::Renderer* renderer = flash.renderer.Get();
        if (!renderer) return true;  // the pad went: nothing left to put back
        const float seconds = now - flash.startedAt;
        // A zero or negative duration ends the flash here, before the division by _duration below.
        if (_duration <= 0.0f || seconds >= _duration) {
            Restore(flash);
            return true;
        }
        renderer->material.color = engine::Color::Lerp(flash.color, _flashColor, FlashAt(seconds / _duration));
        renderer->meshCenter = flash.center + engine::Vector3{_shakeDistance * ShakeAt(seconds, _duration), 0.0f, 0.0f};
        return false;
    });
}

void RefusalFlash::Restore(const Running& flash) {
    if (engine::Renderer* renderer = flash.renderer.Get()) {
        renderer->material.color = flash.color;
        renderer->meshCenter = flash.center;
    }
}

}  // namespace Corvanith::GameName
