/*
 * Keeps the value and its look together: each setter here that changes the value, graphic or
 * handle ends in ShowValue, which pushes the current state to both parts.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) {
        return;
    }
    // Value and look change before the event, so a listener reading IsOn sees the new value, and
    // one setting that same value again returns early.
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowValue();
}

Graphic* Toggle::GetGraphic() const {
    return m_Graphic.Get();
}

RectTransform* Toggle::GetHandle() const {
    return m_Handle.Get();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowValue();
}

void Toggle::SetHandle(RectTransform* handle, Vec2 offPosition, Vec2 onPosition) {
    m_Handle = handle;
    m_HandleOff = offPosition;
    m_HandleOn = onPosition;
    ShowValue();
}

void Toggle::ShowValue() {
    if (Graphic* graphic = m_Graphic.Get()) {
        graphic->SetEnabled(m_IsOn);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        handle->SetAnchoredPosition(m_IsOn ? m_HandleOn : m_HandleOff);
    }
}

} // namespace engine
