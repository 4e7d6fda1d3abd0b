#pragma once

#include "engine/core/Object.h"
#include "game/ui/settings/SettingsColor.h"

namespace engine {
class UIImage;
} // namespace engine

namespace Orrery::Visual::UI {

// Tints the image on its own object (one is required) with the theme's main colour.
class MainSettingsColor : public SettingsColor {
protected:
    void Initialize() override;
    void SetColor() override;

private:
    engine::Handle<engine::UIImage> m_Image;
};

} // namespace Orrery::Visual::UI
