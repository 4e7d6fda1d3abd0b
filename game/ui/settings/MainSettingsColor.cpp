/*
 * Caches the image on the same object once the base class has loaded the themes, then paints it
 * with the first theme's main colour; without a theme the image is left alone.
 */
#include "game/ui/settings/MainSettingsColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

#include <cassert>

namespace Orrery::Visual::UI {

void MainSettingsColor::Initialize() {
    SettingsColor::Initialize();
    engine::UIImage* image = GetComponent<engine::UIImage>();
    assert(image && "a MainSettingsColor needs an engine::UIImage on its own object");
    m_Image = image;
}

void MainSettingsColor::SetColor() {
    engine::UIImage* image = m_Image.Get();
    if (m_ThemeData && image) {
        image->SetColor(m_ThemeData->m_MainColor);
    }
}

} // namespace Orrery::Visual::UI
