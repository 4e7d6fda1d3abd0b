#include "game/obstacles/ShowRandomObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void ShowRandomObject::OnFirstFrame() {
    // An empty list has nothing to show and makes no draw.
    if (m_RandomList.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(m_RandomList.size()));
    if (engine::GameObject* shown = m_RandomList[static_cast<std::size_t>(index)].Get()) {
        shown->SetActive(true);
    }
}
