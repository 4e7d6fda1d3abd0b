/*
 * Builds the row of level slots from the saved progression and swaps it for a compact label when a
 * game starts. Show does all the building: it sizes the container, makes and tints the slots,
 * places them and fills the label while it is hidden. The game-start event then only toggles the
 * two groups.
 */
#include "game/ui/LevelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/control/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/ui/LevelSlotJaugeWorld.h"

#include <cassert>
#include <string>

void LevelView::OnWake() {
    GeneralManager* states = GeneralManager::Instance();
    states->OnGameStart.Add(*this, [this] { OnGameStart(); });
    if (m_ShowOnEnterMenu) {
        states->OnEnterMenu.Add(*this, [this] { Show(); });
    }
}

void LevelView::SetAlpha(float alpha) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    assert(group && "the world view needs a CanvasGroup on its own object: add one");
    group->SetAlpha(alpha);
}

void LevelView::Show() {
    assert(m_textWorld && m_LevelSlotRef && m_Container && m_LevelObject && m_textLevel &&
           m_textWorld2 && "the world view needs its texts, slot recipe, container and label");
    SetAlpha(1.0f);

    const std::string world = "World " + std::to_string(Progression::World());
    m_textWorld->SetText(world);
    const int n = Progression::NbrLevelInThisWorld();
    // Only the width follows the level count: 5 levels give 325 units, and the height is kept.
    m_Container->SetSizeDelta({c_SlotWidth * static_cast<float>(n), m_Container->GetSizeDelta().y});
    const int current = Progression::LevelInsideWorld();
    // Cleared first so that a current level outside 1..n leaves the handle empty, not pointing at
    // a slot from an earlier call.
    m_ActualSlotLevel = nullptr;
    for (int i = 1; i <= n; ++i) {
        engine::GameObject& copy = m_LevelSlotRef.Instantiate(&m_Container->GetTransform());
        LevelSlotJaugeWorld* slot = copy.GetComponent<LevelSlotJaugeWorld>();
        assert(slot && "the slot recipe must make a LevelSlotJaugeWorld on its root");
        // With current 3 of 5, slots 1 and 2 are completed, 3 is actual, 4 and 5 are next.
        const LevelState state = i == current  ? LevelState::actual
                                 : i < current ? LevelState::completed
                                               : LevelState::next;
        slot->Init(i, state);
        if (i == current) {
            m_ActualSlotLevel = slot;
        }
        copy.SetActive(true);
    }
    LayOutRow();

    m_LevelObject->SetActive(false);
    m_textLevel->SetText(std::to_string(current));
    m_textWorld2->SetText(world);
}

void LevelView::Hide() {
    SetAlpha(0.0f);
}

void LevelView::OnGameStart() {
    if (m_JaugeObject) {
        m_JaugeObject->SetActive(false);
    }
    if (m_LevelObject) {
        m_LevelObject->SetActive(true);
    }
}

void LevelView::LayOutRow() {
    int index = 0;
    for (engine::Transform* child : m_Container->GetTransform().GetChildren()) {
        engine::GameObject& object = child->GetGameObject();
        // Children that aren't slots are skipped without advancing index, so they leave no gap in
        // the row.
        if (!object.GetComponent<LevelSlotJaugeWorld>()) {
            continue;
        }
        auto* rect = object.GetComponent<engine::RectTransform>();
        assert(rect && "a level slot is a UI widget: its root needs a RectTransform");
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // Anchored to the left edge at mid-height, each slot sits at the middle of its cell: 32.5,
        // 97.5, 162.5 and so on.
        rect->SetAnchoredPosition({c_SlotWidth * (static_cast<float>(index) + 0.5f), 0.0f});
        ++index;
    }
}
