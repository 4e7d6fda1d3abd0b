#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class TextRenderer;
} // namespace engine

// The dark outline and drop shadow of a bucket's counter: the text of the TextRenderer on the
// same object, drawn in the bold face around it in the outline's colour, just under the text's
// sorting order. A white bold number in a thick dark outline reads on every theme and over
// whatever passes behind it. Nothing is drawn while the object has no text.
class CounterOutline final : public engine::Renderer {
public:
    // The outline's width and the shadow's drop, as shares of the line height.
    static constexpr float c_Width = 0.075f;
    static constexpr float c_ShadowDrop = 0.11f;
    // The line height as a share of the screen's height: the digits stand about 4% of it on
    // every window (ScreenSizedText).
    static constexpr float c_ScreenShare = 0.072f;
    // Counters draw over the balls, the obstacles and their effects.
    static constexpr int c_TextOrder = 21;

    // Makes `object` a counter: a centred white bold text over its outline in `_Outline`, of
    // line height `_Height` (world units) until a camera sizes it to the screen. Answers the
    // text, empty until set.
    static engine::TextRenderer& Make(engine::GameObject& object, float _Height,
                                      std::shared_ptr<engine::Material> _Outline);

    void Submit(engine::DrawList& list) override;

private:
    // The text renderer it outlines, looked up once, and its text and style as last laid out.
    engine::Handle<engine::TextRenderer> m_Text;
    std::string m_LaidOutText;
    float m_LaidOutHeight = 0.0f;
    engine::TextLayout m_Layout;
};
