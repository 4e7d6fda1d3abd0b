#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class RectTransform;

// An on/off switch: a click flips it. onValueChanged hears every change of the value (a click
// or SetIsOn), with the new value. The graphic (a checkmark, or a switch's lit track) is
// enabled while on and disabled while off; put it on another object than the toggle's hit
// graphic. A handle, when set, is a switch's knob: it sits at one anchored position while off
// and at another while on, so the value shows in shape as well as in colour.
class Toggle : public Selectable {
public:
    // Enabled toggles are listed with the scene manager (SceneManager::GetEnabled<Toggle>).
    Toggle() { ListAsEnabled<Toggle>(); }

    Event<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Changes the value and its look, and tells no one (for restoring saved settings).
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const;
    // Null: none. The graphic is shown or hidden at once to match the value.
    void SetGraphic(Graphic* graphic);

    RectTransform* GetHandle() const;
    // Null: none. The handle moves at once to `onPosition` or `offPosition` (anchored
    // positions in its parent) to match the value, and with every change after.
    void SetHandle(RectTransform* handle, Vec2 offPosition, Vec2 onPosition);

protected:
    void OnClick() override { SetIsOn(!m_IsOn); }

private:
    void ShowValue();

    bool m_IsOn = false;
    Handle<Graphic> m_Graphic;
    Handle<RectTransform> m_Handle;
    Vec2 m_HandleOff;
    Vec2 m_HandleOn;
};

} // namespace engine
