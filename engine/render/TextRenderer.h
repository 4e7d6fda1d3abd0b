#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {

class Font;

// Text in the world, at the object's pose: a string (UTF-8, inline sprite tags allowed; see
// Font) laid out `height` world units per line, in the renderer's colour. The object's
// position is the layout origin: by default the text is centred on it both ways. The layout
// is redone only when the text or its style changes.
class TextRenderer final : public Renderer {
public:
    TextRenderer();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    const TextStyle& GetStyle() const { return m_Style; }
    void SetStyle(const TextStyle& style);
    // Shorthands for the style's line height (world units) and horizontal alignment.
    void SetHeight(float height);
    void SetAlignment(TextAlign align);
    // The font; the process-wide regular font unless set. Fonts outlive every renderer.
    void SetFont(Font& font);

    // The laid-out text's size in world units (before the object's scale).
    Vec2 GetSize();

    void Submit(DrawList& list) override;

private:
    const TextLayout& GetLayout();

    Font* m_Font;
    std::string m_Text;
    TextStyle m_Style;
    TextLayout m_Layout;
    bool m_Dirty = true;
};

} // namespace engine
