#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/core/SingletonMB.h"

#include <array>

namespace engine {
class GameObject;
class UIImage;
class UIText;
} // namespace engine

class GameManager;

// The win screen: level, score and best score; the level's stars fly one by one into the star
// counter; a rewarded video can triple them; a continue button reloads the game. It switches
// on and off at once (the canvas group on its own object) rather than fading, and is shown
// once per load of the game scene.
//
// Positions of travelling stars are canvas units (reference units from the canvas's bottom
// left), z unused; the stars fly in a layer that covers the canvas.
class WinView : public SingletonMB<WinView> {
public:
    // The game controller; taken when the screen wakes.
    engine::Handle<GameManager> m_GameManager;

    // Editor values: the screen's widgets, all in its own subtree. The continue, no-thanks,
    // rewarded-video and best-score widgets start inactive.
    engine::GameObject* m_NewWorldObject = nullptr;
    engine::UIText* m_TextCoins = nullptr;
    engine::UIText* m_TextStars = nullptr; // the star counter, where stars land
    // A star to fly: a UI widget whose child "N2" carries the visible star. Built under the
    // flight layer, which must cover the whole canvas.
    engine::Template m_TravellingStar;
    std::array<engine::UIImage*, 3> m_Stars{};
    engine::Sprite m_SpriteStarCompleted;
    engine::Color m_ColorstarCompleted;
    engine::GameObject* m_ButtonContinue = nullptr;
    engine::GameObject* m_ButtonNoThanks = nullptr;
    engine::GameObject* m_ButtonRV = nullptr; // also where the bonus stars start
    engine::UIText* m_TextLevel = nullptr;
    engine::UIText* m_TextScore = nullptr;
    engine::UIText* m_TextBestScore = nullptr;
    engine::GameObject* m_AffichageBestScore = nullptr;

    // Opaque and interactive at once; fills the texts (coins included) and starts the star
    // sequence.
    void Show();
    // Transparent and without input at once.
    void Hide();
    // The closing buttons: the router reloads the game at once.
    void OkClicked();
    // The rewarded-video button: watching to the end triples the level's stars.
    void RVClicked();
    // Coin text: the saved coin total and the coin symbol.
    void UpdateAffichageCoin();
    // Shows the new-world banner after a second.
    void NewWorld();

    // One star flying from `_Posfrom` to `_PosTo` (canvas units) in `_Timing` s after
    // `m_Delay` s, bulging sideways by `_Curve` at mid-flight; on landing the counter shows
    // `_NbrStarToShow`. `m_AnimIn` grows it in first; `_HasSound` rings on landing.
    void AnimateStarTravel(engine::Vec3 _Posfrom, engine::Vec3 _PosTo, float _Timing,
                           engine::Vec3 _Curve, int _NbrStarToShow, float m_Delay, bool m_AnimIn,
                           bool _HasSound);
    // A star's landing: destroys it and pops the counter to `n`.
    void AnimateStarTravelCompleted(engine::GameObject& star, int n, bool _HasSound);

    // Where a widget of the canvas shows, in canvas units (its rect's centre).
    static engine::Vec3 CanvasPosition(const engine::GameObject& widget);

protected:
    void OnWake() override;

private:
    engine::Routine AnimStarsCompleted();
    engine::Routine AnimStarMultiplied(int gain);
    engine::Routine ShowNewWorld();
    void PopCounter(int n);

    float MoneyBefore = 0.0f;
    int m_NbrStarsCollectedBeforeLevel = 0;
    bool m_RVIsFired = false;
};
