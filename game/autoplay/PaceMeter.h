#pragma once

#include <optional>
#include <vector>

// How a level's time felt to the player, sampled once a frame on the clock a player lives by
// (unscaled time): how long it lasted, how long it went on after the third star, how many balls
// were in play at most, and the waits, the stretches in which the player could not press and
// next to nothing moved on the screen.
class PaceMeter {
public:
    // Fewer balls than this on their way down is next to nothing to watch.
    static constexpr int c_FewBallsMoving = 5;

    // What one frame showed.
    struct Frame {
        double now = 0.0;
        // The step being played and whether its bucket has been pressed and has poured out.
        int step = 0;
        bool poured = false;
        // Whether a fresh press would tip the controlled bucket now.
        bool canPress = false;
        int ballsMoving = 0;
        int ballsInPlay = 0;
    };

    // The level's first frame of play.
    void Begin(double now);
    void Sample(const Frame& frame);
    // The third star was reached (only the first call counts).
    void ThirdStar(double now);
    // The level's result.
    void End(double now);

    bool HasBegun() const { return m_Begun; }
    // The clock's reading at Begin.
    double StartedAt() const { return m_Start; }
    // Seconds from Begin to End (to the last sample while the level goes on).
    double Seconds() const { return m_Last - m_Start; }
    // Seconds from the third star to the result; empty without a third star.
    std::optional<double> AfterThirdStar() const;
    int PeakBalls() const { return m_PeakBalls; }
    double LongestWait() const { return m_LongestWait; }
    // One entry a poured step: seconds from its last ball poured to the next moment the player
    // could press, or to the result.
    const std::vector<double>& PourWaits() const { return m_PourWaits; }

private:
    void CloseWait(double now);
    void CloseIdle(double now);

    bool m_Begun = false;
    double m_Start = 0.0;
    double m_Last = 0.0;
    std::optional<double> m_ThirdStarAt;
    int m_PeakBalls = 0;
    std::optional<double> m_IdleSince;
    double m_LongestWait = 0.0;
    std::optional<double> m_WaitSince;
    int m_StepWaited = -1;
    std::vector<double> m_PourWaits;
};
