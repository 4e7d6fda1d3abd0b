#include "engine/ui/UIInput.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cassert>

namespace engine {

namespace {

UIInput* s_Current = nullptr;

} // namespace

UIInput* UIInput::GetCurrent() {
    return s_Current;
}

void UIInput::OnEnabled() {
    assert(!s_Current && "only one UIInput may be enabled: keep one, on an object kept across "
                         "loads or one per scene");
    s_Current = this;
    // Left installed when disabled: with no current UIInput it does nothing, and a click that
    // disables this UIInput does not replace the hook while it runs.
    Engine::Get().SetInputRouting(&UIInput::RouteCurrent);
}

void UIInput::OnDisabled() {
    s_Current = nullptr;
    ClearPress();
    m_Target.Reset();
    m_OverUI = false;
    m_Blocked = false;
    m_PressBeganOverUI = false;
}

void UIInput::ClearPress() {
    if (Selectable* pressed = m_Pressed.Get()) {
        pressed->SetPressed(false);
    }
    m_Pressed.Reset();
}

void UIInput::RouteCurrent() {
    if (s_Current) {
        s_Current->Route();
    }
}

void UIInput::Route() {
    const Input& input = Engine::Get().GetInput();
    // The canvases answer the selectable under the pointer and whether it is interactable from
    // what they keep, without looking components up.
    const Canvas::Hit hit = Canvas::HitTestAll(input.GetPointerPosition());
    m_Target = hit.graphic;
    m_OverUI = hit.graphic != nullptr;
    Selectable* under = hit.selectable;

    if (input.GetPointerDown()) {
        ClearPress();
        m_PressBeganOverUI = m_OverUI;
        if (hit.interactable) {
            m_Pressed = under;
        }
    }
    m_Blocked = m_OverUI || (m_PressBeganOverUI && (input.GetPointer() || input.GetPointerUp()));

    Selectable* pressed = m_Pressed.Get();
    if (input.GetPointerUp()) {
        ClearPress();
        m_PressBeganOverUI = false;
        if (pressed && pressed == under && hit.interactable && !input.GetPointerCancelled()) {
            // Last: the click may destroy anything, this UIInput included.
            pressed->Click();
        }
    } else if (pressed) {
        pressed->SetPressed(pressed == under && hit.interactable);
    }
}

} // namespace engine
