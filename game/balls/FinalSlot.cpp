/*
 * Turns each new ball that enters the slot into a report, a haptic tap, a burst, a sound and a
 * coin icon. Init fits the slot to its size and value; from then on the trigger callback lets only
 * balls through to ReceiveBall, which runs the whole sequence. The list of received balls serves
 * both to refuse repeats and to choose which ball to hide.
 */
#include "game/balls/FinalSlot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/CoinFlight.h"
#include "game/balls/FxBurst.h"
#include "game/balls/PlayReport.h"
#include "game/core/MoneyManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

void FinalSlot::OnWake() {
    m_PlayReport = PlayReport::Instance();
    m_SoundManager = SoundManager::Instance();
    m_CoinFlight = CoinFlight::Instance();
}

void FinalSlot::Init(engine::Vec3 _Size, int _AddScore) {
    m_Size = _Size;
    if (engine::GameObject* n1 = m_N1.Get()) {
        n1->GetTransform().SetLocalScale(_Size);
    }
    if (auto* trigger = GetComponent<engine::BoxCollider3D>()) {
        trigger->SetSize(_Size);
        // The box hangs below the pivot: with a height of 4 its centre is at -2, so it spans from
        // 0 down to -4.
        trigger->SetCenter({0.0f, -0.5f * _Size.y, 0.0f});
    }
    m_AddScore = _AddScore;
    if (engine::TextRenderer* text = m_TextAddScore.Get()) {
        text->SetText("+" + std::to_string(_AddScore) +
                      std::string(MoneyManager::GetMoneySymbol()));
    }
    m_BallInsideList.clear();
    if (engine::Renderer* fond = m_FondRenderer.Get()) {
        const engine::Color color = m_FondColor.Evaluate(static_cast<float>(_AddScore) / 100.0f);
        if (fond->GetMaterial()) {
            fond->GetMaterial()->SetColor(color);
        } else {
            fond->SetColor(color);
        }
    }
}

void FinalSlot::OnTriggerEntered3D(engine::Collider3D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Ball")) {
        return;
    }
    if (Ball* ball = object.GetComponent<Ball>()) {
        ReceiveBall(*ball);
    }
}

void FinalSlot::ReceiveBall(Ball& _Ball) {
    const engine::Handle<Ball> handle(&_Ball);
    // A ball already listed leaves before anything is counted, so entering the trigger again
    // brings no second report or coin.
    if (std::find(m_BallInsideList.begin(), m_BallInsideList.end(), handle) !=
        m_BallInsideList.end()) {
        return;
    }
    ++m_NbBallInside;
    m_BallInsideList.push_back(handle);
    if (PlayReport* game = m_PlayReport.Get()) {
        // The count is also passed as the value total: each ball is worth one here, whatever
        // m_AddScore is.
        game->FinalCollectBall(_Ball, m_AddScore, m_NbBallInside, m_NbBallInside);
    }
    _Ball.MakeMeInsideFinalBucket();
    HapticManager::ImpactMedium();
    if (m_FxBallCollected) {
        engine::GameObject& fx = FxBurst::Spawn(m_FxBallCollected);
        engine::Vec3 position = GetTransform().GetPosition();
        if (const engine::GameObject* n1 = m_N1.Get()) {
            position = n1->GetTransform().GetPosition();
        }
        fx.GetTransform().SetPosition(position - engine::Vec3{0.0f, m_Size.y, 0.0f});
        fx.GetTransform().SetLocalScale(m_Size);
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->playBallCollected();
    }
    const int count = static_cast<int>(m_BallInsideList.size());
    if (count > c_NbBallVisible) {
        // Each catch pushes one ball out of the visible window: the 21st hides index 0, the 22nd
        // index 1. Hidden balls stay listed, which keeps these indices right.
        if (Ball* old =
                m_BallInsideList[static_cast<std::size_t>(count - c_NbBallVisible - 1)].Get()) {
            old->GetGameObject().SetActive(false);
        }
    }
    FlyCoin();
}

void FinalSlot::FlyCoin() {
    CoinFlight* flight = m_CoinFlight.Get();
    if (!flight) {
        return;
    }
    // An empty result starts nothing; otherwise the flight runs as a routine of this slot.
    if (std::optional<engine::Routine> coin =
            flight->FlyToCoinCounter(m_SpriteCoin, GetTransform().GetPosition())) {
        StartRoutine(std::move(*coin));
    }
}
