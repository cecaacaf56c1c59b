/*
 * Runs a small state machine on frame time: Play chooses the state, and Update counts down the
 * preparation, then advances the position to the clip's end.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

void VideoPlayer::OnCreate() {
    if (playOnAwake) Play();
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Warning("VideoPlayer has no clip to play", Name());
        return;
    }
    if (state_ == State::Playing || state_ == State::Preparing) return;
    // Resuming keeps the position and skips the preparation.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    prepareLeft_ = prepareSeconds;
    state_ = prepareLeft_ > 0.0 ? State::Preparing : State::Playing;
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    time_ = 0.0;
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Update() {
    const double dt = Time().deltaTime;
    if (state_ == State::Preparing) {
        prepareLeft_ -= dt;
        if (prepareLeft_ <= 0.0) state_ = State::Playing;
        // Time left over from preparing is not carried into playback.
        return;
    }
    if (state_ != State::Playing) return;
    time_ += dt;
    if (time_ + 1e-9 < length()) return;
    if (isLooping) {
        // Keeps the overshoot so loops do not drift: 2.05 in a clip of 2 seconds continues at
        // 0.05.
        time_ = length() > 0.0 ? time_ - length() : 0.0;
    } else {
        time_ = length();
        state_ = State::Stopped;
    }
    // Raised last, so listeners see the updated state and their own changes are not overwritten.
    loopPointReached.Raise(*this);
}

}  // namespace engine
