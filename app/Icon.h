#pragma once

#include "engine/platform/Screenshot.h"

// The game's icon, painted by the engine's own sprite painters: a sky-blue tile with a teal
// bucket and three pink balls falling into it, `size` pixels a side (a desktop lists it;
// `cascade --write-icon FILE` writes it, and `make install` installs it).
engine::Pixels DrawIcon(int size);
