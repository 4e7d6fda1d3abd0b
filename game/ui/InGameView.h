#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/SingletonMB.h"

#include <array>
#include <cstdint>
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
    // Filled image behind the gauge, paler: the share of the three-star goal still in play.
    engine::UIImage* m_JaugeEnJeu = nullptr;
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
    // The final bucket's score: the gauge's fill and the check of the next star only, and the
    // score text with a pop (the value in play, while a game runs, when it is more).
    void UpdateAffichageScore(std::int64_t _ToShow);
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
    // What the score text shows: while a game runs, the value in play (what the level's balls
    // and buckets hold, the final bucket's included, and what it settled), never less than the
    // final bucket's score; otherwise that score. It moves from the first pour on, drops only
    // when a subtractor or a lost ball takes value, and lights no star: only the final bucket's
    // score does.
    std::int64_t ShownScore() const { return m_ShownScore; }

    // Seconds between two pops of the score text while the value in play keeps changing.
    static constexpr float c_ScorePopInterval = 0.25f;

protected:
    // Takes the game controller and subscribes to game start and fever off.
    void OnWake() override;
    // Follows the value in play while a game runs.
    void OnUpdate() override;

private:
    // Shows `_Score`, popping the text at most every c_ScorePopInterval.
    void ShowScore(std::int64_t _Score);
    // The value in play of the running game, or 0 outside one.
    std::int64_t ValueInPlay() const;
    void OnGameStart();
    void OnFeverOff();
    void CheckStar(std::int64_t _Score);

    int m_NbrStarCompleted = 0;
    // The final bucket's score as last given, and the score text as shown.
    std::int64_t m_Score = 0;
    std::int64_t m_ShownScore = 0;
    double m_LastPop = -1.0e9;
};
