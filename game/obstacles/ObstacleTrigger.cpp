#include "game/obstacles/ObstacleTrigger.h"

#include "engine/core/GameObject.h"
#include "game/obstacles/Obstacle.h"

#include <cassert>

void ObstacleTrigger::OnWake() {
    assert(m_Obstacle && "set ObstacleTrigger::m_Obstacle to the obstacle the trigger serves");
}

void ObstacleTrigger::OnTriggerEntered2D(engine::Collider2D& other) {
    // On the obstacle's own object the obstacle hears the entry itself.
    Obstacle* obstacle = m_Obstacle.Get();
    if (obstacle && obstacle->IsActiveAndEnabled() &&
        &obstacle->GetGameObject() != &GetGameObject()) {
        obstacle->OnTriggerEntered2D(other);
    }
}
