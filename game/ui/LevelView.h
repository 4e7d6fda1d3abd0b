#pragma once

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/SingletonMB.h"

namespace engine {
class GameObject;
class RectTransform;
class UIText;
} // namespace engine

class LevelSlotJaugeWorld;

// The player's place in the current world: "World N" over a row of numbered level slots, the
// current level pulsing, finished and coming levels tinted apart. Once a game starts the row
// gives way to a compact label (the world and the level inside it). It switches its canvas
// group's opacity at once rather than fading.
class LevelView : public SingletonMB<LevelView> {
public:
    // Editor values, all in the view's own subtree.
    engine::UIText* m_textWorld = nullptr;
    // The slot recipe; each copy is made under m_Container.
    engine::Template m_LevelSlotRef;
    // The row's container, made c_SlotWidth wide per slot; Show lays its slots out left to right
    // in the order they were made.
    engine::RectTransform* m_Container = nullptr;
    // The group holding the row (the world gauge), and the one holding the compact label.
    engine::GameObject* m_JaugeObject = nullptr;
    engine::GameObject* m_LevelObject = nullptr;
    engine::UIText* m_textLevel = nullptr;
    engine::UIText* m_textWorld2 = nullptr;
    // Scene binding: show the view whenever the menu is entered.
    bool m_ShowOnEnterMenu = false;

    // Width of the row per slot, in canvas units.
    static constexpr float c_SlotWidth = 65.0f;

    // Opaque at once, then builds the row for the saved world and level inside it, and the
    // compact label (hidden until the game starts). Each call adds a full set of slots.
    void Show();
    // Transparent at once.
    void Hide();

    // The slot of the current level from the last Show; empty when the level inside the world
    // is outside 1..n.
    LevelSlotJaugeWorld* ActualSlotLevel() const { return m_ActualSlotLevel.Get(); }

protected:
    // Subscribes to game start (and to the menu entry when the scene asks for it).
    void OnWake() override;

private:
    void OnGameStart();
    void SetAlpha(float alpha);
    // Places the container's slots side by side from its left edge, in the order made.
    void LayOutRow();

    engine::Handle<LevelSlotJaugeWorld> m_ActualSlotLevel;
};
