#pragma once
// Game time, scaled by timeScale; unscaled and real time; the fixed physics step.
namespace engine {

struct Clock {
    float time = 0;      // game time of the current frame (fixed time inside a fixed step)
    float deltaTime = 0; // scaled frame length (fixedDeltaTime inside a fixed step)
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    int frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;

    float frameTime = 0; // game time at the current frame
    float fixedTime = 0; // game time of the last fixed step
    float fixedAccumulator = 0;
};

// Static access to the current world's clock, as game scripts use it.
class Time {
public:
    static float time();
    static float deltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static int frameCount();
};

} // namespace engine
