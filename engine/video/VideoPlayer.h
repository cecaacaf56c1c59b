#pragma once
// A video player stand-in: plays a clip on game time, reports "playing" once prepared, and
// raises loopPointReached when playback reaches the end (then stops unless it loops).

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace engine {

class VideoPlayer : public Component {
public:
    // Starts (or resumes) playback; it reports playing once the preparation time has passed.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Pauses at the current time.
    void Pause();
    // True while the clip plays.
    bool isPlaying() const { return state_ == State::Playing; }
    // True between Play and the moment it reports playing.
    bool isPreparing() const { return state_ == State::Preparing; }
    // Playback position, seconds.
    double time() const { return time_; }
    // The clip's length, seconds (0 without a clip).
    double length() const { return clip ? clip->duration : 0.0; }

    // Raised when playback reaches the end of the clip.
    Event<VideoPlayer&> loopPointReached;

    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = false;
    bool isLooping = false;
    // Seconds between Play and the first frame (a real decoder needs a moment too).
    float prepareSeconds = 0.0f;

    void OnCreate() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("clip", &VideoPlayer::clip);
        type.Field("playOnAwake", &VideoPlayer::playOnAwake);
        type.Field("isLooping", &VideoPlayer::isLooping);
        type.Field("prepareSeconds", &VideoPlayer::prepareSeconds);
    }

private:
    enum class State { Stopped, Preparing, Playing, Paused };
    State state_ = State::Stopped;
    double time_ = 0.0;
    double prepareLeft_ = 0.0;
};

}  // namespace engine
