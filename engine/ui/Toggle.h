#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch: a click flips it. onValueChanged hears every change of the value (a click
// or SetIsOn), with the new value. The graphic, a checkmark, is enabled while on and disabled
// while off; put it on another object than the toggle's hit graphic.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Changes the value and the graphic, and tells no one (for restoring saved settings).
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    // Null: none. The graphic is shown or hidden at once to match the value.
    void SetGraphic(Graphic* graphic);

protected:
    void OnClick() override { SetIsOn(!m_IsOn); }

private:
    void ShowGraphic();

    bool m_IsOn = false;
    Handle<Graphic> m_Graphic;
};

} // namespace engine
