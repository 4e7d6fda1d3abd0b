#pragma once

#include <cstdint>

namespace engine {

// The clocks of the frame. Game time is scaled by the time scale, unscaled time is not; both
// start at 0 when the engine starts and advance once per frame, before any behaviour runs.
//
// Times are kept in double so that long runs stay exact at frame granularity; the float
// readers are what game code uses.
class Time {
public:
    float GetTime() const { return static_cast<float>(m_Time); }
    float GetUnscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    double GetTimeExact() const { return m_Time; }
    double GetUnscaledTimeExact() const { return m_UnscaledTime; }
    // Game seconds since the previous frame (0 while the time scale is 0).
    float GetDeltaTime() const { return m_DeltaTime; }
    float GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Frames begun since start; the first frame is frame 1.
    std::int64_t GetFrameCount() const { return m_FrameCount; }

    float GetTimeScale() const { return m_TimeScale; }
    // 1 is real time, 0 freezes game time (unscaled clocks go on). Negative values count as 0.
    void SetTimeScale(float scale) { m_TimeScale = scale > 0.0f ? scale : 0.0f; }

    int GetTargetFrameRate() const { return m_TargetFrameRate; }
    // Frames per second the main loop paces itself to; also the virtual clock's step.
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps > 0 ? fps : 60; }

    // Seconds of game time per fixed (physics) step.
    float GetFixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) {
        m_FixedDeltaTime = seconds > 0.0f ? seconds : m_FixedDeltaTime;
    }

    // The most game time one engine frame counts, in fixed steps (at least 1; 3 by default,
    // 1/20 s at 60 steps a second). A longer frame plays in slow motion: the engine drops the
    // rest of its time on every clock, so that a slow frame costs the next one at most this
    // many physics steps and cannot snowball.
    static constexpr int c_DefaultMaxFixedStepsPerFrame = 3;
    int GetMaxFixedStepsPerFrame() const { return m_MaxFixedStepsPerFrame; }
    void SetMaxFixedStepsPerFrame(int steps) { m_MaxFixedStepsPerFrame = steps > 0 ? steps : 1; }

    // Longest real frame counted: a stall (debugger, window drag) is not replayed as one
    // giant step of game time.
    static constexpr float c_MaximumDeltaTime = 1.0f / 3.0f;

    // Whether `seconds` have passed from `since` to `now` (both on one clock). The clocks are
    // sums of frame times: a margin over their rounding makes a wait of k frames end on the same
    // frame whenever in a run it starts.
    static bool HasElapsed(double now, double since, double seconds) {
        return now - since + c_ElapsedSlack >= seconds;
    }
    static constexpr double c_ElapsedSlack = 1e-6;

    // Begins a frame that lasted `realSeconds`; called by the engine only.
    void BeginFrame(double realSeconds);

private:
    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_TimeScale = 1.0f;
    int m_TargetFrameRate = 60;
    float m_FixedDeltaTime = 1.0f / 60.0f;
    int m_MaxFixedStepsPerFrame = c_DefaultMaxFixedStepsPerFrame;
    std::int64_t m_FrameCount = 0;
};

} // namespace engine
