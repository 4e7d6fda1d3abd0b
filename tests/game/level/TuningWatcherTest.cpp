// Tuning while playing: edits of a copy of the tuning files during a run.
#include "game/builder/TuningWatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "game/builder/GameTuning.h"
#include "game/level/TuningFiles.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A copy of the shipped tuning in the test's folder, which CASCADE_ASSETS names while the
// test runs (each test case runs in a process of its own).
class TuningWatcherTest : public ::testing::Test {
protected:
    TuningWatcherTest() {
        // Must come before setenv: AssetsDirectory still gives the shipped folder here, and
        // afterwards it would name the copy itself.
        std::filesystem::copy(TuningFiles::AssetsDirectory(), assets,
                              std::filesystem::copy_options::recursive);
        setenv("CASCADE_ASSETS", assets.c_str(), 1);
        // Loaded after the variable is set, so the values in use and the files being edited belong
        // to the same copy.
        GameTuning::Load();
        world.LoadScene("game", [](engine::Scene&) {});
        engine::GameObject& object = engine::GameObject::Create("TuningWatcher");
        // The test loads the scene again later; without this the watcher would go with the old
        // scene and `watcher` would dangle.
        world.GetScenes().KeepAcrossLoads(object);
        watcher = &object.AddComponent<TuningWatcher>();
        world.Step();
    }
    ~TuningWatcherTest() override { unsetenv("CASCADE_ASSETS"); }

    // Replaces `from` by `to` in the copy of the level data.
    void EditLevelData(const std::string& from, const std::string& to) {
        const std::filesystem::path path = assets / "level_data.json";
        std::string text;
        {
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = text.find(from);
        // Ends this function only, leaving the file as it was; the calling test runs on. Only the
        // first occurrence of `from` is replaced.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the world steps again.
        std::ofstream(path, std::ios::trunc) << text;
    }
    // Null until a banner exists. It is looked for in the persistent scene, which scene loads
    // leave in place.
    const engine::GameObject* Banner() {
        for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
            if (object->GetName() == "TuningErrorBanner") {
                return object.get();
            }
        }
        return nullptr;
    }

    test::TestWorld world;
    test::ScratchFolder scratch;
    // Declared after `scratch` because members are initialised in that order and this path is
    // built from it.
    const std::filesystem::path assets = scratch / "assets";
    TuningWatcher* watcher = nullptr;
};

TEST_F(TuningWatcherTest, AGoodEditIsUsedABadOneKeepsTheLastGoodValuesAndShowsWhy) {
    ASSERT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 17.0f);
    EditLevelData("\"HeightTopGap\": 17", "\"HeightTopGap\": 16");
    // Shorter than the half second between two looks, so the old value must still be in use; the
    // 0.5 s added next brings the total to 0.7 s, past a look.
    world.StepSeconds(0.2);
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 17.0f) << "looked twice a second";
    world.StepSeconds(0.5);
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 16.0f);
    EXPECT_EQ(Banner(), nullptr);

    EditLevelData("\"HeightTopGap\": 16", "\"HeightTopGap\": -3");
    world.StepSeconds(0.6);
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 16.0f) << "the last good value stays";
    EXPECT_NE(watcher->GetError().find("level_data.json: HeightTopGap"), std::string::npos)
        << watcher->GetError();
    EXPECT_TRUE(engine::Log::Contains("tuning not reloaded"));
    const engine::GameObject* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsActiveSelf());
    // The error may stand in any of the banner's texts, among other words, so one text containing
    // it is enough.
    bool shown = false;
    for (const engine::UIText* text : banner->GetComponentsInChildren<engine::UIText>()) {
        shown = shown || text->GetText().find(watcher->GetError()) != std::string::npos;
    }
    EXPECT_TRUE(shown) << "the message is on screen";

    // Loads the scene while the error is still standing, then corrects the file, so the recovery
    // has to come from the watcher that was kept.
    world.GetScenes().LoadSceneNow("game");
    EditLevelData("\"HeightTopGap\": -3", "\"HeightTopGap\": 12");
    world.StepSeconds(0.6);
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 12.0f) << "watching goes on across loads";
    EXPECT_TRUE(watcher->GetError().empty());
    // The banner is hidden when the error clears, not destroyed: Banner() must still find it.
    EXPECT_FALSE(Banner()->IsActiveSelf());
}

// A band's fields follow edits as the file's do, and a bad one is named with its band.
TEST_F(TuningWatcherTest, AnEditedBandReachesItsLevelsABadOneNamesItsBand) {
    ASSERT_EQ(GameTuning::Get().m_LevelData.ForLevel(1).RatioObstacle, 0.5f);
    EditLevelData("\"RatioObstacle\": 0.5", "\"RatioObstacle\": 0.55");
    world.StepSeconds(0.6);
    EXPECT_EQ(GameTuning::Get().m_LevelData.ForLevel(1).RatioObstacle, 0.55f);
    EXPECT_EQ(GameTuning::Get().m_LevelData.ForLevel(6).RatioObstacle, 0.4f) << "the base";

    EditLevelData("\"RatioObstacle\": 0.55", "\"RatioObstacle\": 5.5");
    world.StepSeconds(0.6);
    EXPECT_EQ(GameTuning::Get().m_LevelData.ForLevel(1).RatioObstacle, 0.55f);
    EXPECT_NE(watcher->GetError().find(
                  "level_data.json: Bands[0].RatioObstacle must be between 0 and 1, got 5.5"),
              std::string::npos)
        << watcher->GetError();
}

} // namespace

// A FIFO swapped in for a tuning file is seen as a change and refused by name, without a read
// that would wait for a writer; the good file back is used again.
TEST_F(TuningWatcherTest, AFifoSwappedInIsRefusedWithoutWaiting) {
    const std::filesystem::path path = assets / "level_data.json";
    const std::filesystem::path kept = scratch / "level_data.json";
    std::filesystem::rename(path, kept);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    world.StepSeconds(0.6);
    EXPECT_EQ(watcher->GetError(),
              path.string() + ": is a FIFO (a named pipe), not a regular file");
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 17.0f) << "the last good values stay";
    std::filesystem::remove(path);
    std::filesystem::rename(kept, path);
    EditLevelData("\"HeightTopGap\": 17", "\"HeightTopGap\": 15");
    world.StepSeconds(0.6);
    EXPECT_TRUE(watcher->GetError().empty()) << watcher->GetError();
    EXPECT_EQ(GameTuning::Get().m_LevelData.HeightTopGap, 15.0f);
}
