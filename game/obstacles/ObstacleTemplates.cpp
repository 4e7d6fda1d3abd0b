/*
 * Fills a LevelManager with the obstacle templates and the two tuning values it places them with.
 */
#include "game/obstacles/ObstacleTemplates.h"

#include "game/balls/LevelTemplates.h"
#include "game/builder/LevelManager.h"

namespace ObstacleTemplates {

void Equip(LevelManager& level, const ObstacleData& data) {
    level.m_PatternWall = LevelTemplates::PatternWall();
    // The same thickness later reaches an obstacle's m_LargeurPatternWall, which narrows its
    // trigger in Init.
    level.m_LargeurPatternWall = data.LargeurPatternWall;
    level.m_RatioHauteurMultiplicateurBifurcetion = data.RatioHauteurMultiplicateurBifurcetion;
    level.m_multiplicatorPrefab = Multiplicator(data);
    level.m_substractorPrefab = Substractor(data);
    level.m_bumperPrefab = Bumper(data);
    level.m_TeleporterObject = Teleporter(data);
    level.m_BreakableWallObject = BreakableWall(data);
    level.m_SpinningBlades = SpinningBlades(data);
    // Takes no data: its size comes from the builder's scale.
    level.m_PatchinkoPole = PatchinkoPole();
    level.m_BallShrinkerPrefab = Ballshrinker();
}

} // namespace ObstacleTemplates
