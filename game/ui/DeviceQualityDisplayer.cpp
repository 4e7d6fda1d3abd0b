/*
 * Finds the text on waking and writes the tier on the first frame; without a text it does nothing.
 */
#include "game/ui/DeviceQualityDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/level/AutoQuality.h"

#include <string>

void DeviceQualityDisplayer::OnWake() {
    m_Text = GetComponent<engine::UIText>();
}

void DeviceQualityDisplayer::OnFirstFrame() {
    if (m_Text) {
        m_Text->SetText(std::string(c_Prefix) + DeviceRankName(AutoQuality::DeviceQuality()));
    }
}
