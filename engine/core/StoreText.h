#pragma once

#include <string>

namespace engine {

// How a stored value is written by diagnostics (`--show-store`): ints as is, floats in their
// shortest form that reads back to the same float.
std::string StoreValueText(int value);
std::string StoreValueText(float value);

} // namespace engine
