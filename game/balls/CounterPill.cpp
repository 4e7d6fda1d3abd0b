/*
 * Measures the text at every submit, so the pill follows text changes without being told.
 */
#include "game/balls/CounterPill.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "game/obstacles/CapsuleRenderer.h"

CounterPill::CounterPill() {
    SetColor(c_Color);
}

void CounterPill::Submit(engine::DrawList& list) {
    engine::TextRenderer* text = m_Text.Get();
    if (!text) {
        text = GetComponent<engine::TextRenderer>();
        m_Text = text;
    }
    if (!text || text->GetText().empty()) {
        return;
    }
    // Padding scales with line height: at 1.4 the pill is 2 * 0.55 * 1.4 = 1.54 wider and 0.336
    // taller than the text.
    const float height = text->GetStyle().height;
    const engine::Vec2 size = text->GetSize();
    CapsuleRenderer::Draw(
        list, GetWorldFrame(),
        {size.x + 2.0f * c_PaddingX * height, size.y + 2.0f * c_PaddingY * height}, GetDrawColor());
}
