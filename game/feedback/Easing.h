#pragma once

#include "engine/tween/Easing.h"

// The easing curves, kept in the engine so its tweens can use them without the game.
using Easing = engine::Easing;
