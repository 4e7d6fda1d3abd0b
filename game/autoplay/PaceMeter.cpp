/*
 * Folds frame samples into a level's pace figures. Begin wipes the state, and until it runs the
 * other calls that record do nothing. Two optional start times mark an open wait and an open idle
 * stretch; closing one books its length and clears it.
 */
#include "game/autoplay/PaceMeter.h"

#include <algorithm>

void PaceMeter::Begin(double now) {
    *this = PaceMeter();
    m_Begun = true;
    m_Start = m_Last = now;
}

void PaceMeter::Sample(const Frame& frame) {
    if (!m_Begun) {
        return;
    }
    m_Last = frame.now;
    m_PeakBalls = std::max(m_PeakBalls, frame.ballsInPlay);
    // Each step's pour is waited on once: from its last ball to the next press possible.
    if (frame.poured && frame.step != m_StepWaited && !m_WaitSince) {
        m_StepWaited = frame.step;
        m_WaitSince = frame.now;
    }
    // Comes after the opening above, so a frame both poured and pressable books a wait of zero.
    if (frame.canPress) {
        CloseWait(frame.now);
    }
    const bool idle = !frame.canPress && frame.ballsMoving < c_FewBallsMoving;
    if (idle && !m_IdleSince) {
        m_IdleSince = frame.now;
    } else if (!idle) {
        CloseIdle(frame.now);
    }
}

void PaceMeter::ThirdStar(double now) {
    if (m_Begun && !m_ThirdStarAt) {
        m_ThirdStarAt = now;
    }
}

void PaceMeter::End(double now) {
    if (!m_Begun) {
        return;
    }
    m_Last = now;
    // Stretches still open end at the result; the getters see only closed ones.
    CloseWait(now);
    CloseIdle(now);
}

std::optional<double> PaceMeter::AfterThirdStar() const {
    if (!m_ThirdStarAt) {
        return std::nullopt;
    }
    return m_Last - *m_ThirdStarAt;
}

void PaceMeter::CloseWait(double now) {
    if (m_WaitSince) {
        m_PourWaits.push_back(now - *m_WaitSince);
        m_WaitSince.reset();
    }
}

void PaceMeter::CloseIdle(double now) {
    if (m_IdleSince) {
        m_LongestWait = std::max(m_LongestWait, now - *m_IdleSince);
        m_IdleSince.reset();
    }
}
