#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

// Decoration: on its first frame, shows one of its candidates, chosen at random; the others
// keep their state.
class ShowRandomObject : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> m_RandomList;

protected:
    void OnFirstFrame() override;
};
