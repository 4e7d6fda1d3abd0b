#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StarManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/support/GameWorld.h"
#include "game/ui/GameUI.h"
#include "services/PublisherServices.h"
#include "services/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

// Publisher services that keep the interstitial and rewarded-video callbacks until the test
// completes them, so that what happens before and after an ad can be told apart.
class HoldingPublisher final : public services::PublisherServices {
public:
    void ShowInterstitial(std::function<void()> onClosed) override {
        ++m_Interstitials;
        m_PendingInterstitials.push_back(std::move(onClosed));
    }
    bool IsRewardedVideoAvailable() override { return m_RewardedAvailable; }
    void ShowRewardedVideo(std::function<void(bool)> onDone) override {
        ++m_RewardedVideos;
        m_PendingRewarded.push_back(std::move(onDone));
    }
    void ShowBanner(std::function<void(float)> onShown) override { onShown(0.0f); }
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, float, const std::string&) override {}
    std::string GetCohort() override { return m_Cohort; }
    std::vector<std::string> GetTestCohorts() override { return {}; }
    void SetCohort(const std::string&) override {}
    void ShowConsentBanner() override { ++m_ConsentBanners; }
    void IsConsentApplicable(std::function<void(bool)> onAnswer) override {
        m_PendingConsent.push_back(std::move(onAnswer));
    }
    void ShowConsentSettings() override { ++m_ConsentSettings; }

    // Closes the oldest interstitial still showing.
    void CloseInterstitial() {
        ASSERT_FALSE(m_PendingInterstitials.empty()) << "no interstitial is showing";
        auto done = std::move(m_PendingInterstitials.front());
        m_PendingInterstitials.erase(m_PendingInterstitials.begin());
        done();
    }
    void EndRewarded(bool watched) {
        ASSERT_FALSE(m_PendingRewarded.empty()) << "no rewarded video is showing";
        auto done = std::move(m_PendingRewarded.front());
        m_PendingRewarded.erase(m_PendingRewarded.begin());
        done(watched);
    }
    void AnswerConsent(bool applicable) {
        ASSERT_FALSE(m_PendingConsent.empty()) << "consent was not asked";
        auto done = std::move(m_PendingConsent.front());
        m_PendingConsent.erase(m_PendingConsent.begin());
        done(applicable);
    }

    std::string m_Cohort;
    bool m_RewardedAvailable = true;
    int m_Interstitials = 0;
    int m_RewardedVideos = 0;
    int m_ConsentBanners = 0;
    int m_ConsentSettings = 0;
    std::vector<std::function<void()>> m_PendingInterstitials;
    std::vector<std::function<void(bool)>> m_PendingRewarded;
    std::vector<std::function<void(bool)>> m_PendingConsent;
};

// The game controller without its level: it wakes without subscribing to the menu entry, so
// the screens can be driven by hand (goals, stars, win and loss) with no level built.
class LevellessGameManager : public GameManager {
protected:
    void OnWake() override {}
};

// The game scene's managers, without the level, and the whole UI.
inline void BuildGameScene(engine::Scene& scene) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    auto add = [&](const char* name) -> engine::GameObject& {
        return scene.CreateObject(name, &managers.GetTransform());
    };
    add("GeneralManager").AddComponent<GeneralManager>();
    add("GameManager").AddComponent<LevellessGameManager>();
    add("MoneyManager").AddComponent<MoneyManager>();
    add("StarManager").AddComponent<StarManager>();
    engine::GameObject& sound = add("SoundManager");
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>();
    add("HapticManager").AddComponent<HapticManager>();
    GameUI::Build(scene);
}

// The game scene's managers and the whole UI on a 540 × 960 screen, loaded as "game_01" so
// that the screens' reloads load it again. The holding publisher answers the services.
class UIWorld : public ::testing::Test {
protected:
    UIWorld() {
        auto publisher = std::make_unique<HoldingPublisher>();
        ads = publisher.get();
        services::Services::SetPublisher(std::move(publisher));
        SoundManager::isOn = true;
        HapticManager::canVibrate = false;
        GameManager::Score = 0;
        world.GetEngine().GetScreen().SetSize(540, 960);
        world.LoadScene(SceneNames::c_Game, [this](engine::Scene& scene) {
            ++loads;
            BuildGameScene(scene);
        });
    }
    ~UIWorld() override { services::Services::SetPublisher(nullptr); }

    // The object of that name in the active scene, or a path "Parent/Child" to tell same
    // names apart (each step: the first such name below the previous one); fails the test
    // when there is none.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            found = found ? Below(*found, name) : Anywhere(name);
            if (!found) {
                ADD_FAILURE() << "no object at " << path;
                return *world.GetScene().GetObjects().front();
            }
            start = slash + 1;
        }
        return *found;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* component = Find(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    engine::CanvasGroup& Group(const std::string& name) { return Get<engine::CanvasGroup>(name); }
    std::string TextOf(const std::string& name) { return Get<engine::UIText>(name).GetText(); }

    // A tap (press, then release) at the middle of the named widget, a frame each.
    void Tap(const std::string& name) {
        const engine::PixelRect r = Get<engine::RectTransform>(name).GetScreenRect();
        const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        world.GetEngine().GetInput().FeedPointerDown(at);
        world.Step();
        world.GetEngine().GetInput().FeedPointerUp(at);
        world.Step();
    }

    // The first frame enters the menu; then the goals are set as the level build would.
    void EnterMenu() {
        world.Step();
        GameManager::Instance()->UpdateGoal(0);
        world.StepSeconds(0.5);
    }
    void StartGame() {
        GeneralManager::Instance()->StartGame();
        world.StepSeconds(0.5);
    }

    static engine::GameObject* Below(engine::GameObject& parent, const std::string& name) {
        for (engine::Transform* child : parent.GetTransform().GetChildren()) {
            engine::GameObject& object = child->GetGameObject();
            if (object.GetName() == name) {
                return &object;
            }
            if (engine::GameObject* deeper = Below(object, name)) {
                return deeper;
            }
        }
        return nullptr;
    }
    engine::GameObject* Anywhere(const std::string& name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name && !object->IsBeingDestroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }

    GameWorld world;
    HoldingPublisher* ads = nullptr;
    int loads = 0;
};

} // namespace uitest
