/*
 * Keeps a laid-out text and redoes the layout lazily. Setters only mark it dirty; GetLayout, which
 * GetSize and Submit both go through, runs the font when needed, so several changes in a row cost
 * one layout.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/Font.h"

namespace engine {

TextRenderer::TextRenderer()
    : m_Font(&Font::Regular()) {
    m_Style.height = 1.0f;
    m_Style.align = TextAlign::Center;
    m_Style.verticalAlign = TextVerticalAlign::Middle;
}

void TextRenderer::SetText(std::string text) {
    // Setting the same text again keeps the layout, so calling this every frame is cheap.
    if (text != m_Text) {
        m_Text = std::move(text);
        m_Dirty = true;
    }
}

void TextRenderer::SetStyle(const TextStyle& style) {
    m_Style = style;
    m_Dirty = true;
}

void TextRenderer::SetHeight(float height) {
    m_Style.height = height;
    m_Dirty = true;
}

void TextRenderer::SetAlignment(TextAlign align) {
    m_Style.align = align;
    m_Dirty = true;
}

void TextRenderer::SetFont(Font& font) {
    m_Font = &font;
    m_Dirty = true;
}

Vec2 TextRenderer::GetSize() {
    return GetLayout().size;
}

const TextLayout& TextRenderer::GetLayout() {
    if (m_Dirty) {
        m_Font->Layout(m_Text, m_Style, m_Layout);
        m_Dirty = false;
    }
    return m_Layout;
}

void TextRenderer::Submit(DrawList& list) {
    // Pose and colour are applied here, outside the layout, so moving or tinting does not make it
    // dirty.
    GetLayout().AppendTo(list, DrawSpace::World, GetWorldFrame(), GetDrawColor());
}

} // namespace engine
