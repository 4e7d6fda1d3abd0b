#pragma once

#include <array>
#include <string_view>

// Names shared by the whole game.
struct Constants {
    // The A/B cohorts the publisher services can put a player in. A cohort test is an exact,
    // case-sensitive comparison with the name the services return, asked again at each test.
    struct AbTest {
        static constexpr std::string_view c_AB_FS_OnEachStep = "AB_FS_OnEachStep";
        static constexpr std::string_view c_AB_RV_AddMoreBall = "AB_RV_AddMoreBall";
        static constexpr std::string_view c_AB_StarsThersholds_Easier1 =
            "AB_StarsThersholds_Easier1";
        static constexpr std::string_view c_AB_StarsThersholds_Harder1 =
            "AB_StarsThersholds_Harder1";
        static constexpr std::string_view c_AB_AddMoreBallsInterStep = "AB_AddMoreBallsInterStep";
        static constexpr std::string_view c_AB_MysteryMultiplier = "AB_MysteryMultiplier";
        static constexpr std::string_view c_AB_SandBallsObstacles = "AB_SandBallsObstacles";
        static constexpr std::string_view c_AB_Mystery_SandBalls_Concat =
            "AB_Mystery_SandBalls_Concat";
        static constexpr std::string_view c_AB_RefactoLevelSystem = "AB_RefactoLevelSystem";

        // Every cohort above, in this order: the list testers pick from.
        static constexpr std::array<std::string_view, 9> c_All = {
            c_AB_FS_OnEachStep,           c_AB_RV_AddMoreBall,
            c_AB_StarsThersholds_Easier1, c_AB_StarsThersholds_Harder1,
            c_AB_AddMoreBallsInterStep,   c_AB_MysteryMultiplier,
            c_AB_SandBallsObstacles,      c_AB_Mystery_SandBalls_Concat,
            c_AB_RefactoLevelSystem,
        };
    };
};
