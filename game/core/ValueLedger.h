#pragma once

#include <cstdint>

// The value in play of one level, accounted where it changes (a ball's value is how many balls
// it stands for). Value enters with the first balls and the extra balls, grows at the
// multiplier gates, and leaves at the subtractor gates and with the balls that fly off the
// screen or that came to rest where they could go no further; once the outcome is settled, what
// was still in play is counted as it stands (settled); what is left is either resting (in balls
// still in play and in the step buckets) or arrived in the final bucket, so that
//     start + added + multiplied - subtracted - lost - settled = resting + final
// holds at any moment when no multiplier's new balls are still waiting to be made. The game
// controller keeps one per level; resting and final are measured from the scene (LedgerReport).
//
// Values are 64-bit. The tuning bounds a stream to (k + 1)^(steps x lines) <= 59,049 of each
// first ball (LevelDataFile), so a level of 10 first balls and 15 extra ones holds at most about
// 1.5 million: scores fit an int where one is kept (the best score in the store). A ball that
// crosses more than one gate a line (sideways, through a teleporter) goes past that, and 64 bits
// take it: 25 balls wrap only after 17 crossings of X10 gates in a row.
class ValueLedger {
public:
    // The first balls, as each is made.
    void Start(std::int64_t value) { m_Start += value; }
    // An extra ball granted by a rewarded video, as it is made.
    void Added(std::int64_t value) { m_Added += value; }
    // Value a multiplier gate added: the surplus folded into the entering ball at once, and
    // each new ball's value as it is made.
    void Multiplied(std::int64_t value) { m_Multiplied += value; }
    // Value a subtractor gate absorbed.
    void Subtracted(std::int64_t value) { m_Subtracted += value; }
    // A ball that left the level before reaching the final bucket: off the screen, or given
    // back to the pool after resting where it could go no further.
    void Lost(std::int64_t value) { m_Lost += value; }
    // Value still in play when the level settled, counted into the score as it stood.
    void Settled(std::int64_t value) { m_Settled += value; }

    std::int64_t Start() const { return m_Start; }
    std::int64_t Added() const { return m_Added; }
    std::int64_t Multiplied() const { return m_Multiplied; }
    std::int64_t Subtracted() const { return m_Subtracted; }
    std::int64_t Lost() const { return m_Lost; }
    std::int64_t Settled() const { return m_Settled; }
    // What the counts leave in play: start + added + multiplied - subtracted - lost - settled.
    std::int64_t InPlay() const {
        return m_Start + m_Added + m_Multiplied - m_Subtracted - m_Lost - m_Settled;
    }

private:
    std::int64_t m_Start = 0;
    std::int64_t m_Added = 0;
    std::int64_t m_Multiplied = 0;
    std::int64_t m_Subtracted = 0;
    std::int64_t m_Lost = 0;
    std::int64_t m_Settled = 0;
};
