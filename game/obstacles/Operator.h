#pragma once

#include "game/obstacles/Obstacle.h"

#include <string>
#include <vector>

namespace engine {
class TextRenderer;
}

// A number gate: an obstacle that shows a prefix and its number ("X3", "-10") and acts on
// the value of the balls that enter it.
class Operator : public Obstacle {
public:
    // Shows prefix and number; the texts on the objects below it are its outline and shadow,
    // which show the same and pop with it.
    engine::Handle<engine::TextRenderer> m_operatorText;
    // "X" for a multiplier, "-" for a subtractor; set by Init.
    std::string m_prefixOperator;
    int m_operator = 1;

    // m_operator = max(0, value), and the text (with its outline copies) shows prefix and
    // number.
    virtual void UpdateOperator(int _newValue);
    // Pops the text: completes any running pop, then scales the text to 1.5 times and back
    // over 0.1 s each way, so repeated pops never grow it.
    void AnimateText();

protected:
    // The entry of `values` at the index m_indexColor x (count - 1), rounded half to even: the
    // number and the tint come from the same draw, and the ends come up half as often as each
    // inner entry. Needs Init to have drawn m_indexColor; the current number when the list is
    // empty.
    int PickOperator(const std::vector<int>& values) const;
    // Scales the text (and the copies below it) to a good share of a gate of that size: as
    // tall as the gate allows, never wider than its inside. Then narrows the fill to leave the
    // walls between compartments (and a gap) clear, so that two gates side by side read as
    // two, and writes the number in white or a dark ink, whichever reads better on the fill.
    void FitText(float _width, float _height);
    // The text and its copies show the prefix and m_operator.
    void ShowNumber();

private:
    // m_operatorText and the copies below it, found once: a hit re-labels them without a search.
    std::vector<engine::Handle<engine::TextRenderer>> m_shownTexts;
};
