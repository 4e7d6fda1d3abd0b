#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: raises onClick when the pointer is pressed and released over it while it is
// interactable. Give it a graphic to hit (usually an Image on the same object).
//
// Enabled buttons are listed with the scene manager: GetEnabled<Button>() finds them without a
// scan.
class Button : public Selectable {
public:
    Button() { ListAsEnabled<Button>(); }

    Event<> onClick;

protected:
    void OnClick() override { onClick.Raise(); }
};

} // namespace engine
