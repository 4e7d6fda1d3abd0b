#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Keeps its object at (x of the target, 0, 0) every frame.
class CameraMove : public engine::Behaviour {
public:
    // The object followed; nothing happens while it is empty.
    engine::Handle<engine::GameObject> m_Character;

protected:
    void OnUpdate() override;
};
