/*
 * Loads the themes through the base class, keeps a handle to the image on its own object and gives
 * it the theme's secondary colour; with no theme loaded the image stays untouched.
 */
#include "game/ui/settings/SecondarySettingsColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

#include <cassert>

namespace Orrery::Visual::UI {

void SecondarySettingsColor::Initialize() {
    SettingsColor::Initialize();
    engine::UIImage* image = GetComponent<engine::UIImage>();
    assert(image && "a SecondarySettingsColor needs an engine::UIImage on its own object");
    m_Image = image;
}

void SecondarySettingsColor::SetColor() {
    engine::UIImage* image = m_Image.Get();
    if (m_ThemeData && image) {
        image->SetColor(m_ThemeData->m_SecondaryColor);
    }
}

} // namespace Orrery::Visual::UI
