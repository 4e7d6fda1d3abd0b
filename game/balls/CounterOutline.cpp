/*
 * Puts the parts of a counter on one object and draws the shifted copies behind its number. Make
 * adds the text, the outline and the screen sizing together; from then on Submit reads the text
 * renderer's current string and style, so a change of text needs no call here. One cached glyph
 * layout is appended nine times at moved origins, once for the shadow and eight times for the
 * outline.
 */
#include "game/balls/CounterOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/ScreenSizedText.h"

#include <array>

namespace {

// The eight directions the outline copies are drawn in, roughly on a circle.
constexpr std::array<engine::Vec2, 8> c_Around{{{1.0f, 0.0f},
                                                {0.71f, 0.71f},
                                                {0.0f, 1.0f},
                                                {-0.71f, 0.71f},
                                                {-1.0f, 0.0f},
                                                {-0.71f, -0.71f},
                                                {0.0f, -1.0f},
                                                {0.71f, -0.71f}}};

} // namespace

engine::TextRenderer& CounterOutline::Make(engine::GameObject& object, float _Height,
                                           std::shared_ptr<engine::Material> _Outline) {
    auto& text = object.AddComponent<engine::TextRenderer>();
    text.SetFont(engine::Font::Bold());
    text.SetHeight(_Height);
    text.SetAlignment(engine::TextAlign::Center);
    text.SetSortingOrder(c_TextOrder);
    auto& outline = object.AddComponent<CounterOutline>();
    outline.SetMaterial(std::move(_Outline));
    // One order below the text, 20 against 21, so that the number covers the middles of the
    // copies.
    outline.SetSortingOrder(c_TextOrder - 1);
    object.AddComponent<ScreenSizedText>().m_ScreenShare = c_ScreenShare;
    return text;
}

void CounterOutline::Submit(engine::DrawList& list) {
    engine::TextRenderer* text = m_Text.Get();
    if (!text) {
        text = GetComponent<engine::TextRenderer>();
        m_Text = text;
    }
    if (!text || text->GetText().empty()) {
        return;
    }
    const engine::TextStyle& style = text->GetStyle();
    // String and line height are the key of the cached layout, which spares a new layout on frames
    // where neither changed.
    if (text->GetText() != m_LaidOutText || style.height != m_LaidOutHeight) {
        m_LaidOutText = text->GetText();
        m_LaidOutHeight = style.height;
        engine::Font::Bold().Layout(m_LaidOutText, style, m_Layout);
    }
    const engine::PlaneFrame frame = GetWorldFrame();
    const engine::Color color = GetDrawColor();
    const float width = c_Width * style.height;
    engine::PlaneFrame copy = frame;
    // Offsets grow with the line height: at height 1 the shadow sits 0.0385 to the right and 0.11
    // down, in the object's own plane.
    copy.origin = frame({0.35f * c_ShadowDrop * style.height, -c_ShadowDrop * style.height});
    engine::Color shadow = color;
    shadow.a *= 0.5f;
    m_Layout.AppendTo(list, engine::DrawSpace::World, copy, shadow);
    for (const engine::Vec2 direction : c_Around) {
        copy.origin = frame({direction.x * width, direction.y * width});
        m_Layout.AppendTo(list, engine::DrawSpace::World, copy, color);
    }
}
