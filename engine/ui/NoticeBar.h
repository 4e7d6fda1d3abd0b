#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

class GameObject;
class UIText;

// A bar of wrapped white text across the top of the screen, over the game's screens: what a
// run tells the player that no screen of the game has a place for (a tuning edit refused, saves
// held back). It is made at its first Show, on an object of its own kept across scene loads
// (named as given, so a test can find it), and lives as long as that object; hidden, it draws
// nothing.
class NoticeBar {
public:
    struct Look {
        // Reference units from the top of the screen to the bar's top.
        float fromTop = 290.0f;
        float height = 170.0f;
        Color color = Color::Hex(0xB3261E);
        // Above the game's screens, below the publisher's cards.
        int sortingOrder = 950;
    };

    NoticeBar(std::string name, Look look)
        : m_Name(std::move(name))
        , m_Look(look) {}

    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;

private:
    std::string m_Name;
    Look m_Look;
    Handle<GameObject> m_Root;
    Handle<UIText> m_Text;
};

} // namespace engine
