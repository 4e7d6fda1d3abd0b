#pragma once

// Every key the game keeps in the settings store. The names, their kinds (all int) and
// meanings are fixed: players' saved progress depends on them.
namespace StoreKeys {
inline constexpr const char* c_Level = "level";
inline constexpr const char* c_LevelInsideWorld = "levelInsideWorld";
inline constexpr const char* c_World = "world";
inline constexpr const char* c_Money = "money";
inline constexpr const char* c_TotalMoney = "totalMoney";
inline constexpr const char* c_CumulatedStars = "cumulatedstars";
inline constexpr const char* c_NbrPartie = "nbrPartie";
inline constexpr const char* c_BestScore = "BestScore";
inline constexpr const char* c_SwitchSon = "switchSon";         // 1 = sound on
inline constexpr const char* c_SwitchVibrate = "switchVibrate"; // 1 = haptics on
// The seed of the level being played, 0 to 2^31 - 1, kept until the level is won (LevelSeed);
// absent when the next level is to draw a fresh one.
inline constexpr const char* c_LevelSeed = "levelSeed";
} // namespace StoreKeys
