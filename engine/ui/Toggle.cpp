/*
 * Keeps the flag and the checkmark's enabled state in step; SetIsOn raises the event last, so
 * listeners find both already updated, and setting the same value again raises nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = m_Graphic.Get()) {
        graphic->SetEnabled(m_IsOn);
    }
}

} // namespace engine
