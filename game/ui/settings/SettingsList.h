#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class RectTransform;
} // namespace engine

namespace Orrery::Visual::UI {

class ListElement;

// The vertical list of settings rows: when it wakes it counts its rows (inactive ones too)
// and hangs from its parent's top edge, as high as c_Spacing × n + c_RowHeight × (n + 1)
// reference units for n rows (one row height more than the rows: the title's band). Its width
// and horizontal anchoring stay as laid out. Needs a RectTransform on its own object.
class SettingsList : public engine::Behaviour {
public:
    static constexpr float c_RowHeight = 110.0f;
    static constexpr float c_Spacing = 10.0f;

protected:
    void OnWake() override;

private:
    engine::Handle<engine::RectTransform> m_Rect;
    std::vector<engine::Handle<ListElement>> m_ListElements;
};

} // namespace Orrery::Visual::UI
