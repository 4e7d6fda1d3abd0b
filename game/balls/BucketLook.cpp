/*
 * Looks the theme up on every call and hands out either the theme's own shared material or a plain
 * one built from a fixed colour.
 */
#include "game/balls/BucketLook.h"

#include "game/level/ThemeManager.h"

namespace BucketLook {

namespace {

std::shared_ptr<engine::Material> Fallback(engine::Color color) {
    // A new material per call, so parts on the fallback share no material and a later change to
    // one leaves the others alone.
    return std::make_shared<engine::Material>(color);
}

} // namespace

std::shared_ptr<engine::Material> Decor() {
    const ThemeManager* theme = ThemeManager::Instance();
    if (theme && theme->m_MatDecor1) {
        return theme->m_MatDecor1;
    }
    return Fallback(engine::Color::Hex(0x8F75DB));
}

std::shared_ptr<engine::Material> DecorDark() {
    const ThemeManager* theme = ThemeManager::Instance();
    if (theme && theme->m_MatDecor2) {
        return theme->m_MatDecor2;
    }
    return Fallback(engine::Color::Hex(0x483B6E));
}

} // namespace BucketLook
