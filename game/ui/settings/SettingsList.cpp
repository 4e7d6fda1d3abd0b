#include "game/ui/settings/SettingsList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/settings/ListElement.h"

#include <cassert>

namespace Orrery::Visual::UI {

void SettingsList::OnWake() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    assert(rect && "a SettingsList needs a RectTransform on its own object");
    m_Rect = rect;
    for (ListElement* element : GetGameObject().GetComponentsInChildren<ListElement>(true)) {
        m_ListElements.emplace_back(element);
    }
    const float n = static_cast<float>(m_ListElements.size());
    const float height = c_Spacing * n + c_RowHeight * (n + 1.0f);

    // Pinned to the parent's top edge, no inset: the top stays put whatever the height. Only
    // the vertical layout changes, so a list stretched across its parent keeps its width.
    engine::Vec2 anchorMin = rect->GetAnchorMin();
    engine::Vec2 anchorMax = rect->GetAnchorMax();
    anchorMin.y = 1.0f;
    anchorMax.y = 1.0f;
    rect->SetAnchors(anchorMin, anchorMax);
    engine::Vec2 size = rect->GetSizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
    engine::Vec2 position = rect->GetAnchoredPosition();
    position.y = -height * (1.0f - rect->GetPivot().y);
    rect->SetAnchoredPosition(position);
}

} // namespace Orrery::Visual::UI
