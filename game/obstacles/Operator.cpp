/*
 * Keeps a gate's number and its label in step, and fits the text and the tinted fill to the gate.
 * A derived Init picks a number with PickOperator, sets the prefix, calls UpdateOperator and only
 * then FitText, which measures the text already shown. Changing the number through UpdateOperator
 * also relabels the text and its copies.
 */
#include "game/obstacles/Operator.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/obstacles/ObstacleLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float c_PopScale = 1.5f;
constexpr float c_PopDuration = 0.1f;
// The number fills this share of the gate's height, and at most this share of its width.
constexpr float c_TextShareOfHeight = 0.72f;
constexpr float c_TextShareOfWidth = 0.7f;
// Clear space between a gate's fill and the wall beside it.
constexpr float c_FillGap = 0.12f;

} // namespace

void Operator::UpdateOperator(int _newValue) {
    // A negative value becomes 0, so the number never adds a second sign after the prefix.
    m_operator = std::max(0, _newValue);
    ShowNumber();
}

void Operator::AnimateText() {
    engine::TextRenderer* text = m_operatorText.Get();
    if (!text) {
        return;
    }
    engine::Transform& transform = text->GetTransform();
    engine::tween::Kill(transform, true);
    // The scale is read after the kill has completed the running pop: from 0.8 the text goes to
    // 1.2 and back. Read in mid-pop, a swollen size would become the base.
    engine::tween::Scale(transform, transform.GetLocalScale() * c_PopScale, c_PopDuration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

int Operator::PickOperator(const std::vector<int>& values) const {
    if (values.empty()) {
        return m_operator;
    }
    const int last = static_cast<int>(values.size()) - 1;
    // nearbyint rounds an exact half to the even neighbour (the default rounding mode).
    const int index = static_cast<int>(std::nearbyint(m_indexColor * static_cast<float>(last)));
    // With three values, 0.25 gives 0.5 and index 0, and 0.75 gives 1.5 and index 2. The clamp
    // turns an undrawn -1 into index 0.
    return values[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void Operator::FitText(float _width, float _height) {
    engine::TextRenderer* text = m_operatorText.Get();
    if (!text) {
        return;
    }
    // Measured at the template's line height, so the scale gives the height drawn.
    const float lineHeight = text->GetStyle().height;
    const float width = text->GetSize().x;
    float scale = c_TextShareOfHeight * _height / lineHeight;
    if (width > 0.0f) {
        scale = std::min(scale, c_TextShareOfWidth * _width / width);
    }
    text->GetTransform().SetLocalScale(std::max(scale, 0.0f));

    if (engine::SpriteRenderer* fill = m_spriteBackground.Get(); fill && _width > 0.0f) {
        const float inside =
            std::max(_width - m_LargeurPatternWall - 2.0f * c_FillGap, 0.5f * _width);
        // The size is a share of the gate's width: 4 wide with a wall of 0.5 leaves 4 - 0.5 - 0.24
        // = 3.26, a share of 0.815. The share never drops below half.
        fill->SetSize({inside / _width, 1.0f});
        text->SetColor(ObstacleLook::InkOn(fill->GetColor()));
    }
}

void Operator::ShowNumber() {
    engine::TextRenderer* text = m_operatorText.Get();
    if (!text) {
        return;
    }
    // A first entry other than m_operatorText means the list was built for another text, so it is
    // searched afresh.
    if (m_shownTexts.empty() || !(m_shownTexts.front() == m_operatorText)) {
        m_shownTexts.clear();
        for (engine::TextRenderer* copy :
             text->GetGameObject().GetComponentsInChildren<engine::TextRenderer>()) {
            m_shownTexts.emplace_back(copy);
        }
    }
    const std::string shown = m_prefixOperator + std::to_string(m_operator);
    for (const engine::Handle<engine::TextRenderer>& copy : m_shownTexts) {
        if (engine::TextRenderer* renderer = copy.Get()) {
            renderer->SetText(shown);
        }
    }
}
