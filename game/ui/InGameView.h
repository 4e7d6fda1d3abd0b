#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/SingletonMB.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIImage;
class UIText;
} // namespace engine

class GameManager;

// The heads-up display over the level: coins, score with its three-star gauge, level number,
// replay button, multiplier label, add-score popup and congratulation banner. It switches its
// opacity at once (the canvas group on its own object) rather than fading.
class InGameView : public SingletonMB<InGameView> {
public:
    // The game controller; taken when the HUD wakes.
    engine::Handle<GameManager> m_GameManager;

    // Editor values: the HUD's widgets, all in its own subtree.
    engine::UIText* m_TextCoins = nullptr;
    engine::UIText* m_TextScore = nullptr;
    engine::UIText* m_TextLevel1 = nullptr;
    engine::UIImage* m_JaugeRemplissage = nullptr; // filled image: the star gauge
    engine::UIText* m_TextAddscore = nullptr;
    engine::UIText* m_CongratsText = nullptr;
    engine::GameObject* m_CongratsObject = nullptr;
    // At least 4 messages: entries 2 and 3 are shown.
    std::vector<std::string> m_CongratsList;
    engine::GameObject* m_ButtonReplay = nullptr;
    // The gauge's star icons, index 0 for star 1.
    std::array<engine::UIImage*, 3> m_ImageStar{};
    engine::Sprite m_SpriteStarCollected;
    engine::Color m_ColorStarCollected;
    engine::UIText* m_TextMult = nullptr;

    // Opaque at once; score 0 and an empty gauge; the saved level; replay button hidden.
    // Input flags are left as they are.
    void Show();
    // Transparent at once; input flags unchanged.
    void Hide();

    // Coin text: n followed by the coin symbol, with a pop.
    void UpdateAffichageCoin(int _ToShow);
    // Score text with a pop, gauge fill, and the check of the next star only.
    void UpdateAffichageScore(int _ToShow);
    // Tweens the gauge to the score's share of the three-star goal over 0.2 s.
    void UpdateRemplissageFiole(float m_ScoreToShow);
    // Lights star icon m_StarID − 1 (1 to 3) and pulses it.
    void AffichageStarCompleted(int m_StarID);
    // Level text: "Level " followed by n.
    void UpdateAffichageLevel(int _ToShow);

    // The add-score popup: "+n" and the coin symbol, popping in; then floating up and fading.
    void ShowAddscore(int _ToShow);
    void ReleaseAddScore();
    // The congratulation banner for a share m_Coef of the goal (nothing under 0.8); gone
    // after 1 s of game time. Needs at least 4 messages.
    void ShowCongrats(float m_Coef);

    // The replay button: retries the level through an interstitial (no win, no loss).
    void ReplayClicked();
    void AskRetryGame();
    void RestartGame();

    // Gauge stars reached in this game, 0 to 3.
    int NbrStarCompleted() const { return m_NbrStarCompleted; }

protected:
    // Takes the game controller and subscribes to game start and fever off.
    void OnWake() override;

private:
    void OnGameStart();
    void OnFeverOff();
    void CheckStar(int _Score);

    int m_NbrStarCompleted = 0;
};
