/*
 * Keeps a laid-out copy of the text and rebuilds it only when needed. Setters mark it stale, and
 * both drawing and the drawn-size query go through Refresh, which rebuilds it if it is stale or
 * the rect's size has changed. Best-fit measuring and the final layout share StyleFor, so both
 * follow the same alignment and wrapping.
 */
#include "engine/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/PlaneFrame.h"
#include "engine/ui/RectTransform.h"

#include <cassert>

namespace engine {

namespace {

// Halvings of the best-fit range: about a thousandth of it, below what the eye can tell.
constexpr int c_FitSteps = 10;
// Tolerance on fitting, in reference units, against rounding in the layout.
constexpr float c_FitSlack = 1e-3f;

} // namespace

void UIText::SetText(std::string text) {
    // Setting an equal text again keeps the layout; the other setters do not compare.
    if (text != m_Text) {
        m_Text = std::move(text);
        m_Dirty = true;
        MarkValueChanged();
    }
}

Font& UIText::GetFont() const {
    return m_Font ? *m_Font : Font::Regular();
}

void UIText::SetFont(Font& font) {
    m_Font = &font;
    m_Dirty = true;
    MarkValueChanged();
}

void UIText::SetFontSize(float size) {
    m_FontSize = size;
    m_Dirty = true;
    MarkValueChanged();
}

void UIText::SetAlignment(TextAlign align) {
    m_Align = align;
    m_Dirty = true;
    MarkValueChanged();
}

void UIText::SetVerticalAlignment(TextVerticalAlign align) {
    m_VerticalAlign = align;
    m_Dirty = true;
    MarkValueChanged();
}

void UIText::SetWrap(bool wrap) {
    m_Wrap = wrap;
    m_Dirty = true;
    MarkValueChanged();
}

void UIText::SetBestFit(std::optional<BestFit> fit) {
    m_BestFit = fit;
    m_Dirty = true;
    MarkValueChanged();
}

float UIText::GetDrawnFontSize() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    assert(rect && "GetDrawnFontSize needs a RectTransform on the text's object: add one");
    // Refreshes first, so the size is current even before the first draw or right after a setter.
    Refresh(rect->GetRect().Size());
    return m_DrawnSize;
}

void UIText::Draw(DrawList& list, const UIRect& rect, Color tint) const {
    Refresh(rect.Size());
    // The layout's origin: where the alignment puts it in the rect (see TextStyle).
    Vec2 origin = rect.Min();
    // Wrapped text starts at the left edge whatever its alignment, since its style carries the
    // rect's width as a box.
    if (!m_Wrap && m_Align == TextAlign::Center) {
        origin.x = rect.Center().x;
    } else if (!m_Wrap && m_Align == TextAlign::Right) {
        origin.x = rect.Max().x;
    }
    if (m_VerticalAlign == TextVerticalAlign::Top) {
        origin.y = rect.Max().y;
    } else if (m_VerticalAlign == TextVerticalAlign::Middle) {
        origin.y = rect.Center().y;
    }
    // Position and colour are applied here, so moving or tinting the text reuses the layout.
    m_Layout.AppendTo(list, DrawSpace::Screen, PlaneFrame{{origin.x, origin.y, 0.0f}},
                      Modulate(GetColor(), tint));
}

void UIText::Refresh(Vec2 rectSize) const {
    if (!m_Dirty && rectSize == m_LaidOutFor) {
        return;
    }
    m_DrawnSize = m_BestFit ? FitSize(rectSize) : m_FontSize;
    GetFont().Layout(m_Text, StyleFor(m_DrawnSize, rectSize.x), m_Layout);
    m_LaidOutFor = rectSize;
    m_Dirty = false;
}

TextStyle UIText::StyleFor(float size, float rectWidth) const {
    TextStyle style;
    style.height = size;
    style.align = m_Align;
    style.verticalAlign = m_VerticalAlign;
    style.boxWidth = m_Wrap ? rectWidth : 0.0f;
    return style;
}

float UIText::FitSize(Vec2 rectSize) const {
    Font& font = GetFont();
    const auto fits = [&](float size) {
        const Vec2 measured = font.Measure(m_Text, StyleFor(size, rectSize.x));
        return measured.x <= rectSize.x + c_FitSlack && measured.y <= rectSize.y + c_FitSlack;
    };
    // Bisection: low is minSize or a size that fitted, high one that did not. From 10 to 100, 55
    // is tried first; if it fits, 77.5 is next, and ten halvings leave a gap of about 0.09.
    float low = m_BestFit->minSize;
    float high = m_BestFit->maxSize;
    if (fits(high)) {
        return high;
    }
    for (int step = 0; step < c_FitSteps; ++step) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    // Not high, which is known to overflow. If no tried size fitted, low is still minSize, itself
    // never measured.
    return low;
}

} // namespace engine
