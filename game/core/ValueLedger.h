#pragma once

// The value in play of one level, accounted where it changes (a ball's value is how many balls
// it stands for). Value enters with the first balls and the extra balls, grows at the
// multiplier gates, and leaves at the subtractor gates and with the balls that fly off the
// screen or that came to rest where they could go no further; once the outcome is settled, what
// was still in play is counted as it stands (settled); what is left is either resting (in balls
// still in play and in the step buckets) or arrived in the final bucket, so that
//     start + added + multiplied - subtracted - lost - settled = resting + final
// holds at any moment when no multiplier's new balls are still waiting to be made. The game
// controller keeps one per level; resting and final are measured from the scene (LedgerReport).
class ValueLedger {
public:
    // The first balls, as each is made.
    void Start(int value) { m_Start += value; }
    // An extra ball granted by a rewarded video, as it is made.
    void Added(int value) { m_Added += value; }
    // Value a multiplier gate added: the surplus folded into the entering ball at once, and
    // each new ball's value as it is made.
    void Multiplied(int value) { m_Multiplied += value; }
    // Value a subtractor gate absorbed.
    void Subtracted(int value) { m_Subtracted += value; }
    // A ball that left the level before reaching the final bucket: off the screen, or given
    // back to the pool after resting where it could go no further.
    void Lost(int value) { m_Lost += value; }
    // Value still in play when the level settled, counted into the score as it stood.
    void Settled(int value) { m_Settled += value; }

    int Start() const { return m_Start; }
    int Added() const { return m_Added; }
    int Multiplied() const { return m_Multiplied; }
    int Subtracted() const { return m_Subtracted; }
    int Lost() const { return m_Lost; }
    int Settled() const { return m_Settled; }
    // What the counts leave in play: start + added + multiplied - subtracted - lost - settled.
    int InPlay() const {
        return m_Start + m_Added + m_Multiplied - m_Subtracted - m_Lost - m_Settled;
    }

private:
    int m_Start = 0;
    int m_Added = 0;
    int m_Multiplied = 0;
    int m_Subtracted = 0;
    int m_Lost = 0;
    int m_Settled = 0;
};
