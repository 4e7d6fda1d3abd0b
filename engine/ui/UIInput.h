#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Routes the pointer to the UI of every canvas, once a frame, and tells game code whether the
// pointer belongs to the UI.
//
// It runs right after input, before the fixed steps and every behaviour's update (see
// Engine::SetInputRouting), so clicks are heard before anything updates and level code can
// ask in OnUpdate. At most one UIInput is enabled at a time: put it on an object kept across
// loads, or one in each scene. Without one, widgets draw but nothing is clicked.
//
// Each frame it finds the top-most raycast target under the pointer (canvases from the
// highest sorting order down, then the last drawn first) and the nearest Button or Toggle on
// it or above it. A press there presses that selectable if it is interactable; a release over
// the same selectable, still interactable, clicks it; a cancelled release
// (Input::GetPointerCancelled) clicks nothing.
class UIInput : public Behaviour {
public:
    // The enabled UIInput, or null. Process-wide, like Engine::Get.
    static UIInput* GetCurrent();

    // This frame: the pointer is over a raycast target.
    bool IsPointerOverUI() const { return m_OverUI; }
    // This frame: the pointer belongs to the UI, so the level must ignore it. It is over a
    // raycast target, or the press that is held or ended this frame began over one (dragging
    // off a button onto the level does not start anything there).
    bool IsPointerBlocked() const { return m_Blocked; }
    // This frame's top-most raycast target under the pointer, or null.
    Graphic* GetPointerTarget() const { return m_Target.Get(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void RouteCurrent();
    void Route();
    void ClearPress();

    Handle<Graphic> m_Target;
    Handle<Selectable> m_Pressed;
    bool m_OverUI = false;
    bool m_Blocked = false;
    bool m_PressBeganOverUI = false;
};

} // namespace engine
