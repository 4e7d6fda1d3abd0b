#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace engine {

class Font;

// A text in its object's rect: numbers, labels, short messages, with inline sprite tags such
// as `<sprite="coin" index=0 color=FFCC00 >` (see Font).
//
// The font size is the height of a line in reference units. Lines align left, centred or
// right in the rect, and the block of lines at its top, middle or bottom (centred and middle
// unless told otherwise); with wrapping,
// lines break at spaces to fit the rect's width, otherwise only at '\n'. With a best fit the
// size is the largest in [minSize, maxSize] at which the whole text fits the rect (the
// smallest if none does). Text that does not fit overflows the rect. GetColor/SetColor make it
// tweenable like an image; a text is not a raycast target unless told to be.
class UIText : public Graphic {
public:
    struct BestFit {
        float minSize = 10.0f;
        float maxSize = 100.0f;
    };

    UIText()
        : Graphic(false) {}

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    // The process-wide regular font unless set; fonts outlive every text.
    Font& GetFont() const;
    void SetFont(Font& font);
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    TextAlign GetAlignment() const { return m_Align; }
    void SetAlignment(TextAlign align);
    TextVerticalAlign GetVerticalAlignment() const { return m_VerticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign align);
    bool GetWrap() const { return m_Wrap; }
    void SetWrap(bool wrap);
    const std::optional<BestFit>& GetBestFit() const { return m_BestFit; }
    // Empty: always the font size.
    void SetBestFit(std::optional<BestFit> fit);

    // The size the text is drawn at in its object's current rect: the font size, or the best
    // fit. Needs a RectTransform on the object.
    float GetDrawnFontSize() const;

protected:
    void Draw(DrawList& list, const UIRect& rect, Color tint) const override;

private:
    // Lays the text out again if anything it depends on changed since the last time.
    void Refresh(Vec2 rectSize) const;
    TextStyle StyleFor(float size, float rectWidth) const;
    float FitSize(Vec2 rectSize) const;

    std::string m_Text;
    Font* m_Font = nullptr;
    float m_FontSize = 48.0f;
    TextAlign m_Align = TextAlign::Center;
    TextVerticalAlign m_VerticalAlign = TextVerticalAlign::Middle;
    bool m_Wrap = false;
    std::optional<BestFit> m_BestFit;

    // The layout of the last draw, kept while nothing changes.
    mutable TextLayout m_Layout;
    mutable Vec2 m_LaidOutFor{-1.0f, -1.0f};
    mutable float m_DrawnSize = 0.0f;
    mutable bool m_Dirty = true;
};

} // namespace engine
