#pragma once
// The clocks the game reads. The frame loop owns and advances them; game code only reads.

#include <cstdint>

namespace engine {

struct GameTime {
    // Game time at the start of this frame, seconds (inside a physics step: the physics clock).
    float time = 0.0f;
    // Length of this frame, seconds (inside a physics step: the physics step length).
    float deltaTime = 0.0f;
    // Length of one physics step, seconds.
    float fixedDeltaTime = 0.02f;
    // The physics clock: advances by fixedDeltaTime per step.
    float fixedTime = 0.0f;
    // Real time since start-up; headless runs derive it from frames so runs stay reproducible.
    float realtimeSinceStartup = 0.0f;
    // Game time since the active scene was loaded (single mode) or made active.
    float timeSinceLevelLoad = 0.0f;
    // Frames begun since start-up; the first frame is frame 1.
    std::uint64_t frameCount = 0;
    // The frame rate the game asks for (-1: the platform default); honoured by the windowed loop.
    int targetFrameRate = -1;
    // Largest frame time the loop accepts; longer frames are clamped so physics cannot spiral.
    float maximumDeltaTime = 1.0f / 3.0f;
    // True while the physics steps of a frame run.
    bool inFixedStep = false;

    // Exact game time, kept in double so long runs do not drift; `time` is its float view.
    double exactTime = 0.0;
    double exactFixedTime = 0.0;
    double levelLoadTime = 0.0;
};

}  // namespace engine
