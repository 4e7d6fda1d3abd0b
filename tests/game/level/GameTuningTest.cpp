// What the tuning files decide together: the narrowest compartment against the largest ball.
#include "game/builder/GameTuning.h"

#include "game/balls/Ball.h"
#include "game/level/TuningError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the fit check and turns its outcome into text, so that a case compares one string whether
// it passes or fails. Only TuningError is caught: another exception type escapes and fails the
// test.
std::string ErrorOf(const GameTuning& tuning) {
    try {
        GameTuning::CheckBallsFit(tuning, "level.json");
    } catch (const TuningError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

TEST(GameTuning, TheBallWidthIsTheBallsOwn) {
    EXPECT_EQ(GameTuning::c_BallWidthAtScale1, 2.0f * Ball::c_RadiusCollider);
}

// Width 15 and walls 0.3 thick throughout; each case sets the columns and one tier's ball.
TEST(GameTuning, TheNarrowestCompartmentMustLetTheLargestBallThrough) {
    // A null message marks a case that must pass.
    struct Case {
        int columns;
        float lowBall;
        float highBall;
        const char* message;
    };
    // The limit is 1.05 times the largest ball. For a ball of 1 it is 1.05: 11 columns leave 15 /
    // 11 - 0.3 = 1.06 and pass, 12 leave 0.95. For 1.3 it is 1.365: 8 columns leave 1.575, 10
    // leave 1.2.
    const Case cases[] = {
        {4, 1.0f, 0.85f, nullptr}, // shipped
        {11, 1.0f, 0.85f, nullptr},
        {12, 1.0f, 0.85f,
         "level.json: NbrColumn.Max must leave compartments (Width / NbrColumn.Max - "
         "LargeurPatternWall = 15 / 12 - 0.3 = 0.95) at least 1.05 times as wide as the largest "
         "ball (BallRadius 1 of m_Quality_Low), got 12"},
        {8, 1.0f, 1.3f, nullptr},
        {10, 1.0f, 1.3f,
         "level.json: NbrColumn.Max must leave compartments (Width / NbrColumn.Max - "
         "LargeurPatternWall = 15 / 10 - 0.3 = 1.2) at least 1.05 times as wide as the largest "
         "ball (BallRadius 1.3 of m_Quality_High), got 10"},
    };
    for (const Case& c : cases) {
        GameTuning tuning = GameTuning::Get();
        // With bands left in, an error could come from a band's columns instead of these.
        tuning.m_LevelData.Bands.clear();
        tuning.m_LevelData.Width = 15.0f;
        tuning.m_LevelData.NbrColumn = IntRange(1, c.columns);
        tuning.m_ObstacleData.LargeurPatternWall = 0.3f;
        tuning.m_QualityTiers.m_Quality_Low.BallRadius = c.lowBall;
        // Below both other tiers, so it never decides the largest ball.
        tuning.m_QualityTiers.m_Quality_Mid.BallRadius = 0.75f;
        tuning.m_QualityTiers.m_Quality_High.BallRadius = c.highBall;
        EXPECT_EQ(ErrorOf(tuning), c.message ? c.message : "(no error)") << c.columns;
    }
}

TEST(GameTuning, EachBandsCompartmentsAreCheckedAndNamed) {
    GameTuning tuning = GameTuning::Get();
    ASSERT_FALSE(tuning.m_LevelData.Bands.empty());
    EXPECT_EQ(ErrorOf(tuning), "(no error)") << "the shipped files";
    tuning.m_LevelData.Bands.back().Data.NbrColumn = IntRange(1, 12);
    const std::string message = ErrorOf(tuning);
    // rfind from position 0 matches only a prefix; the rest of the message depends on shipped
    // numbers.
    EXPECT_EQ(message.rfind("level.json: Bands[" +
                                std::to_string(tuning.m_LevelData.Bands.size() - 1) +
                                "].NbrColumn.Max must leave compartments",
                            0),
              0u)
        << message;
}
