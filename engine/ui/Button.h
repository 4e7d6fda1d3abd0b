#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: raises onClick when the pointer is pressed and released over it while it is
// interactable. Give it a graphic to hit (usually an Image on the same object).
class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnClick() override { onClick.Raise(); }
};

} // namespace engine
