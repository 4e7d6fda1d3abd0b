#pragma once

#include "engine/render/Renderer.h"

namespace engine {
class TextRenderer;
} // namespace engine

// A light pill behind the text renderer on the same object, as wide as its text: a bucket's
// counter stays readable whatever the theme's background and whatever passes behind it. It
// draws in its own colour (white unless set) just under the text's sorting order, and nothing
// while the object has no text.
class CounterPill final : public engine::Renderer {
public:
    // The pill's colour: nearly opaque white, so that dark theme text on it reads at 4.5:1 at
    // least over any background.
    static constexpr engine::Color c_Color{1.0f, 1.0f, 1.0f, 0.92f};
    // Room around the text, as a share of the text's line height.
    static constexpr float c_PaddingX = 0.55f;
    static constexpr float c_PaddingY = 0.12f;

    CounterPill();

    void Submit(engine::DrawList& list) override;

private:
    // The text renderer it sits behind, looked up once.
    engine::Handle<engine::TextRenderer> m_Text;
};
