#pragma once

#include "engine/core/Template.h"
#include "game/level/ObstacleData.h"
#include "game/level/TemplateRegistry.h"

// The obstacle templates the level builder places, composed in code. Each takes its tuning
// from the obstacle data it is made with; colours of the walls and caps come from the theme's
// shared decor materials when the copy is made.
namespace ObstacleTemplates {

// The number gates, each with a trigger, a tinted panel, its number and a disabled Oscillate
// (whose side walls are pattern walls).
engine::Template Multiplicator(const ObstacleData& data);
engine::Template Substractor(const ObstacleData& data);
// A bumper pad with BumperNbrHitted throws, whose visual dips when it throws.
engine::Template Bumper(const ObstacleData& data);
// One end of a teleporter pair, allowing TeleporterMaxAmountBall entries.
engine::Template Teleporter(const ObstacleData& data);
// A breakable wall sagging along BreakableWallCurve, with its segment template and counting
// box, in the theme's decor colour, its goal in white on a dark badge. A segment is one unit
// long from its pivot (its left end) and 0.3 thick at y scale 1 (the thickness Init is given
// multiplies that), with a round cap at each end so that the bent chain shows no notch.
engine::Template BreakableWall(const ObstacleData& data);
// A blade turning at SpinningBladesSpeed (mirrored right of the centre when asked): a
// kinematic body that bats the balls, its body N1 a unit box with round ends that Init
// stretches to the blade's length and thickness, on a dark hub.
engine::Template SpinningBlades(const ObstacleData& data);
// One round peg of a peg zone: a unit disc with a circle collider of radius 0.5 (the builder
// scales it).
engine::Template PatchinkoPole();
// A band across the level, 30 wide and 0.4 high around its position, that shrinks the balls
// passing through it; its faint chevrons show only where the tier turns shrinkers on.
engine::Template Ballshrinker();
// A coin pick-up: the coin sprite, 0.9 across, with a golden flash as its effect.
engine::Template Coin();

// The templates that entries of the level data's packages may name, under their names
// "Multiplicator", "Substractor" and "Bumper".
TemplateRegistry PackageTemplates(const ObstacleData& data);

} // namespace ObstacleTemplates
