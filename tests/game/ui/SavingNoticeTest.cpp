// The on-screen notice of saves held back: shown while the store says saving is in trouble,
// gone once it saves again.
#include "game/ui/SavingNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/MemoryStore.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A store in memory whose saving trouble the test sets.
class TroubledStore final : public engine::SettingsStore {
public:
    // Binds to the caller's string instead of copying it, so a test changes what the store reports
    // just by assigning to that string.
    explicit TroubledStore(std::string& trouble)
        : m_Trouble(trouble) {}
    int GetInt(std::string_view key, int fallback) const override {
        return m_Values.GetInt(key, fallback);
    }
    float GetFloat(std::string_view key, float fallback) const override {
        return m_Values.GetFloat(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { m_Values.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { m_Values.SetFloat(key, value); }
    bool HasKey(std::string_view key) const override { return m_Values.HasKey(key); }
    void DeleteKey(std::string_view key) override { m_Values.DeleteKey(key); }
    void DeleteAll() override { m_Values.DeleteAll(); }
    std::vector<std::pair<std::string, std::string>> Entries() const override {
        return m_Values.Entries();
    }
    // An empty string means saving works; other text is the reason the notice shows.
    std::string SavingTrouble() const override { return m_Trouble; }

private:
    std::string& m_Trouble;
    engine::MemoryStore m_Values;
};

class SavingNoticeTest : public ::testing::Test {
protected:
    // The store is replaced before the notice exists, so the notice never meets another one. The
    // object is then kept across loads, which is why Shown searches the persistent scene, and one
    // frame runs with no trouble set.
    SavingNoticeTest() {
        world.GetEngine().SetStore(std::make_unique<TroubledStore>(trouble));
        world.LoadScene("game", [](engine::Scene&) {});
        engine::GameObject& object = engine::GameObject::Create("SavingNotice");
        world.GetScenes().KeepAcrossLoads(object);
        notice = &object.AddComponent<SavingNotice>();
        world.Step();
    }

    // The notice's text as drawn, empty when no bar is shown.
    std::string Shown() {
        // A bar that is missing, inactive or without a text gives the same empty result, so the
        // tests need not know how the notice hides it.
        for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
            if (object->GetName() == SavingNotice::c_BarName && object->IsActiveSelf()) {
                if (const auto* text = object->GetComponentInChildren<engine::UIText>()) {
                    return text->GetText();
                }
            }
        }
        return {};
    }

    test::TestWorld world;
    std::string trouble;
    SavingNotice* notice = nullptr;
};

TEST_F(SavingNoticeTest, ShowsWhySavingIsHeldBackUntilItSavesAgain) {
    EXPECT_EQ(Shown(), "");

    trouble = "database or disk is full";
    // The notice is given a full interval plus 0.1 s, so that a periodic look at the store falls
    // within the wait wherever the last one was.
    world.StepSeconds(SavingNotice::c_Interval + 0.1);
    EXPECT_TRUE(notice->IsShown());
    // Searches for a part of the text, leaving the wording around it free to change.
    EXPECT_NE(Shown().find("not being saved: database or disk is full"), std::string::npos)
        << Shown();

    // Clearing the shared string is the store's recovery; both the component's own flag and the
    // drawn bar have to follow it.
    trouble.clear();
    world.StepSeconds(SavingNotice::c_Interval + 0.1);
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(Shown(), "");

    // A second spell of trouble shows again, with its own reason.
    trouble = "database is locked";
    world.StepSeconds(SavingNotice::c_Interval + 0.1);
    // The reason differs from the first spell's, so a bar brought back with its old text would
    // fail here.
    EXPECT_NE(Shown().find(": database is locked"), std::string::npos) << Shown();
}

} // namespace
