// The world progress view: the row of level slots built on the menu entry for the saved world,
// and the compact label that replaces it once the game starts.
#include "game/ui/LevelView.h"

#include "UIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/StoreKeys.h"
#include "game/ui/LevelSlotJaugeWorld.h"
#include "game/ui/Widgets.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using uitest::UIWorld;
using Widgets::Palette::c_Go;
using Widgets::Palette::c_Play;
using Widgets::Palette::c_StarOff;

// Puts a player at a chosen world and level, lets the menu entry build the row of slots, and
// compares the row with what that position calls for. The store has to be filled before the step
// that enters the menu. One parameterised test covers the row's size, tints and labels across
// several worlds, and the others cover layout, the pulse, the swap at game start and repeated
// shows. Slots are read from the scene's hierarchy and not from the view, so leftovers of earlier
// shows are counted too.
class WorldView : public UIWorld {
protected:
    // The menu entry of a player at `levelInsideWorld` of `world`.
    void EnterMenuAt(int worldNumber, int levelInsideWorld) {
        world.GetStore().SetInt(StoreKeys::c_World, worldNumber);
        world.GetStore().SetInt(StoreKeys::c_LevelInsideWorld, levelInsideWorld);
        world.Step();
    }
    LevelView& View() { return *LevelView::Instance(); }
    // The slots of the row, in the order they were made.
    std::vector<LevelSlotJaugeWorld*> Slots() {
        std::vector<LevelSlotJaugeWorld*> slots;
        for (engine::Transform* child : Find("Row").GetTransform().GetChildren()) {
            // Children without a slot component are skipped, so other objects under the row would
            // not shift the indexes.
            if (auto* slot = child->GetGameObject().GetComponent<LevelSlotJaugeWorld>()) {
                slots.push_back(slot);
            }
        }
        return slots;
    }
    static engine::Color Tint(const LevelSlotJaugeWorld& slot) {
        return slot.m_FondImage->GetColor();
    }
    static engine::PixelRect ScreenRect(const engine::Behaviour& widget) {
        return widget.GetComponent<engine::RectTransform>()->GetScreenRect();
    }
};

// The length of the states string is also the expected number of slots: "cccca" means five slots,
// four completed and the fifth current.
struct Row {
    const char* name;
    int world;
    int levelInsideWorld;
    // One letter a slot: n next, a actual (the current level), c completed.
    std::string states;
};

// GoogleTest finds this function by argument lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class WorldRow : public WorldView, public ::testing::WithParamInterface<Row> {};

TEST_P(WorldRow, OneSlotPerLevelOfTheWorldTintedByWhereThePlayerIs) {
    const Row& row = GetParam();
    EnterMenuAt(row.world, row.levelInsideWorld);
    EXPECT_EQ(Group("LevelView").GetAlpha(), 1.0f) << "shown at once on the menu entry";
    EXPECT_EQ(TextOf("TextWorld"), "World " + std::to_string(row.world));
    const std::size_t n = row.states.size();
    // Each slot takes 65 units of width, so a world of six levels gives 390.
    EXPECT_EQ(View().m_Container->GetSizeDelta().x, 65.0f * static_cast<float>(n));

    const std::vector<LevelSlotJaugeWorld*> slots = Slots();
    ASSERT_EQ(slots.size(), n);
    // Stays null when no letter is 'a', and the view must then report no current slot either.
    LevelSlotJaugeWorld* actual = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const LevelSlotJaugeWorld& slot = *slots[i];
        EXPECT_EQ(slot.m_TextLevel->GetText(), std::to_string(i + 1)) << i;
        EXPECT_TRUE(slot.GetGameObject().IsActiveInHierarchy()) << i;
        const char state = row.states[i];
        EXPECT_EQ(Tint(slot), state == 'a' ? c_Play : state == 'c' ? c_Go : c_StarOff) << i;
        EXPECT_EQ(engine::tween::IsTweening(slot.GetTransform()), state == 'a')
            << "only the current level pulses: " << i;
        if (state == 'a') {
            actual = slots[i];
        }
    }
    EXPECT_EQ(View().ActualSlotLevel(), actual);
    // The compact label gets its texts at the menu entry, while it is still hidden. It shows the
    // saved level even past the end of the world: 6 in a world of five.
    EXPECT_EQ(TextOf("LevelLabel/TextLevel"), std::to_string(row.levelInsideWorld));
    EXPECT_EQ(TextOf("TextWorld2"), "World " + std::to_string(row.world));
}

// The number of levels grows with the world: five in worlds 1 and 2, six in 3 and 4, seven in 5
// and eight in 12. The last argument turns each row's name into part of the test's name, so names
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LevelView, WorldRow,
                         ::testing::Values(Row{"FirstLevelOfTheFirstWorld", 1, 1, "annnn"},
                                           Row{"LastLevelOfWorldTwo", 2, 5, "cccca"},
                                           Row{"WorldThreeHasSix", 3, 2, "cannnn"},
                                           Row{"WorldFourHasSixToo", 4, 4, "cccann"},
                                           Row{"WorldFiveHasSeven", 5, 1, "annnnnn"},
                                           Row{"WorldTwelveHasEight", 12, 7, "ccccccan"},
                                           // Outside the world's levels: no current slot.
                                           // (A level 0 is out of range: it reads as 1.)
                                           Row{"PastTheLastLevel", 1, 6, "ccccc"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldView, SlotsStandSideBySideInTheRowLeftToRight) {
    EnterMenuAt(1, 2);
    world.Step();
    const engine::PixelRect row = ScreenRect(*View().m_Container);
    // Screen pixels per layout unit: the row is 5 * 65 = 325 units wide. Slot i is then centred at
    // 65 * (i + 0.5) units from the left edge, so 32.5 for the first and 97.5 for the second, with
    // one pixel of slack.
    const float unit = static_cast<float>(row.width) / (5 * 65.0f);
    const std::vector<LevelSlotJaugeWorld*> slots = Slots();
    ASSERT_EQ(slots.size(), 5u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const engine::PixelRect r = ScreenRect(*slots[i]);
        const float centre = r.x + r.width * 0.5f;
        EXPECT_NEAR(centre, row.x + unit * 65.0f * (static_cast<float>(i) + 0.5f), 1.0f) << i;
        EXPECT_NEAR(r.y + r.height * 0.5f, row.y + row.height * 0.5f, 1.0f) << i;
    }
}

// One cycle lasts a second, half of it up and half back. The last reading, 1.25 s in, is halfway
// up the second rise, which shows that the pulse repeats and does not stop after one round.
TEST_F(WorldView, CurrentSlotPulsesToOneAndAFifthAndBack) {
    EnterMenuAt(1, 1);
    engine::Transform& pulse = View().ActualSlotLevel()->GetTransform();
    world.StepSeconds(0.5);
    EXPECT_NEAR(pulse.GetLocalScale().x, 1.2f, 0.01f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(pulse.GetLocalScale().x, 1.0f, 0.01f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(pulse.GetLocalScale().x, 1.1f, 0.01f);
}

TEST_F(WorldView, GameStartSwapsTheRowForTheCompactLabel) {
    EnterMenuAt(3, 2);
    EXPECT_TRUE(Find("WorldGauge").IsActiveInHierarchy());
    EXPECT_FALSE(Find("LevelLabel").IsActiveInHierarchy());
    StartGame();
    EXPECT_FALSE(Find("WorldGauge").IsActiveInHierarchy());
    EXPECT_TRUE(Find("LevelLabel").IsActiveInHierarchy());
    EXPECT_EQ(Group("LevelView").GetAlpha(), 1.0f) << "the label stays through the game";
    EXPECT_EQ(TextOf("LevelLabel/TextLevel"), "2");
    EXPECT_EQ(TextOf("TextWorld2"), "World 3");
}

// World 1 has five levels, so the menu entry and one more Show make ten slots. No time passes
// between Show or Hide and the alpha checks, so a fade in either would fail here.
TEST_F(WorldView, EachShowAddsAFullSetAndHideTurnsItOffAtOnce) {
    EnterMenuAt(1, 1);
    View().Show();
    EXPECT_EQ(Slots().size(), 10u) << "earlier slots are not removed";
    View().Hide();
    EXPECT_EQ(Group("LevelView").GetAlpha(), 0.0f);
    StartGame();
    View().Show();
    EXPECT_EQ(Group("LevelView").GetAlpha(), 1.0f);
    EXPECT_FALSE(Find("LevelLabel").IsActiveInHierarchy()) << "Show puts the label away";
}

// Works on its own copy of the slot prefab with three distinct colours, so a mixed-up state cannot
// pass by chance. The same slot is initialised four times, and "next" follows both other states,
// which shows that Init replaces the earlier tint and text. The levels run 1, 4, 7, 10.
TEST_F(WorldView, SlotTakesTheTintOfEachStateItIsGiven) {
    EnterMenuAt(1, 1);
    engine::GameObject& copy =
        View().m_LevelSlotRef.Instantiate(&View().m_Container->GetTransform());
    auto& slot = *copy.GetComponent<LevelSlotJaugeWorld>();
    slot.m_ColorNextLevel = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
    slot.m_ColorActualLevel = engine::Color{0.4f, 0.5f, 0.6f, 1.0f};
    slot.m_ColorCompletedLevel = engine::Color{0.7f, 0.8f, 0.9f, 1.0f};
    const struct {
        LevelState state;
        engine::Color tint;
    } cases[] = {{LevelState::completed, slot.m_ColorCompletedLevel},
                 {LevelState::next, slot.m_ColorNextLevel},
                 {LevelState::actual, slot.m_ColorActualLevel},
                 {LevelState::next, slot.m_ColorNextLevel}};
    int level = 1;
    for (const auto& c : cases) {
        slot.Init(level, c.state);
        EXPECT_EQ(Tint(slot), c.tint) << static_cast<int>(c.state);
        EXPECT_EQ(slot.m_TextLevel->GetText(), std::to_string(level));
        level += 3;
    }
}

// The row object is already in the scene at this point, but it holds no slots until the menu entry
// fills it.
TEST_F(WorldView, NothingShowsBeforeTheMenuEntry) {
    EXPECT_EQ(Group("LevelView").GetAlpha(), 0.0f);
    EXPECT_TRUE(Slots().empty());
}

} // namespace
