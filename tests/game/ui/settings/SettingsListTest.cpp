// The settings popup kit's rows and list, in small hand-made lists: how a handler shows or
// hides its row part, when a row shows itself, and how high the list is and where it hangs.
#include "game/ui/settings/SettingsList.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/support/GameWorld.h"
#include "game/ui/settings/ListElement.h"
#include "game/ui/settings/ListSubElement.h"
#include "game/ui/settings/SettingsHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orrery::Visual::UI;

// A handler with no widget: only its activity matters here.
class PlainHandler : public SettingsHandler {
protected:
    void Initialize() override {}
    void Refresh() override {}
};

std::size_t Warnings() {
    return engine::Log::Count(engine::LogLevel::Warning, SettingsHandler::c_NoSubElementWarning);
}

// A 1080 × 1920 canvas on a 540 × 960 screen, and a panel over it that the tests fill.
class KitList : public ::testing::Test {
protected:
    KitList() {
        world.GetEngine().GetScreen().SetSize(540, 960);
        world.LoadScene("kit", [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            panel = &engine::RectTransform::Create("Panel", canvas.GetTransform());
            panel->SetSizeDelta({800, 1200});
        });
    }

    engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
        return engine::RectTransform::Create(name, parent.GetTransform()).GetGameObject();
    }
    template <class T>
    T& With(engine::GameObject& object) {
        return object.AddComponent<T>();
    }

    GameWorld world;
    engine::RectTransform* panel = nullptr;
};

TEST_F(KitList, AHandlerShowsAndHidesTheNearestRowPartAboveIt) {
    engine::GameObject& outer = Child("Outer", panel->GetGameObject());
    With<ListSubElement>(outer);
    engine::GameObject& part = Child("Part", outer);
    With<ListSubElement>(part);
    engine::GameObject& holder = Child("Holder", part);
    auto& handler = With<PlainHandler>(Child("Handler", holder));

    handler.SetIsActive(false);
    EXPECT_FALSE(handler.IsActive());
    EXPECT_FALSE(part.IsActiveSelf());
    EXPECT_TRUE(outer.IsActiveSelf()) << "only the nearest part";
    EXPECT_TRUE(handler.GetGameObject().IsActiveSelf());
    handler.SetIsActive(true);
    EXPECT_TRUE(handler.IsActive());
    EXPECT_TRUE(part.IsActiveSelf());
    EXPECT_EQ(Warnings(), 0u);

    // A part on the handler's own object counts (the in-play gear is its own part).
    engine::GameObject& own = Child("Own", panel->GetGameObject());
    With<ListSubElement>(own);
    With<PlainHandler>(own).SetIsActive(true);
    EXPECT_TRUE(own.IsActiveSelf());
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(KitList, AHandlerWithoutARowPartWarnsEachTimeAndStillKeepsTheFlag) {
    auto& handler = With<PlainHandler>(Child("Lonely", panel->GetGameObject()));
    for (const bool active : {false, true, false}) {
        engine::Log::Clear();
        handler.SetIsActive(active);
        EXPECT_EQ(handler.IsActive(), active);
        ASSERT_EQ(engine::Log::Entries().size(), 1u);
        EXPECT_EQ(engine::Log::Entries().back().level, engine::LogLevel::Warning);
        EXPECT_EQ(engine::Log::Entries().back().text,
                  "A settingsHandler requires a listSubElement to use IsActive");
    }
    EXPECT_TRUE(handler.GetGameObject().IsActiveSelf());
}

TEST_F(KitList, ARowShowsItselfWhenEnabledOnlyIfOneOfItsHandlersIsActive) {
    const struct {
        std::vector<bool> handlers; // each one's IsActive when the row is enabled
        bool shown;
    } cases[] = {
        {{}, false},    {{false}, false},      {{false, false}, false},
        {{true}, true}, {{false, true}, true},
    };
    for (const auto& c : cases) {
        // Built hidden, so that nothing below it wakes before the handlers are set.
        engine::GameObject& row = Child("Row", panel->GetGameObject());
        row.SetActive(false);
        With<ListElement>(row);
        for (std::size_t i = 0; i < c.handlers.size(); ++i) {
            engine::GameObject& part = Child("Part" + std::to_string(i), row);
            With<ListSubElement>(part);
            With<PlainHandler>(Child("Handler", part)).SetIsActive(c.handlers[i]);
        }
        row.SetActive(true);
        EXPECT_EQ(row.IsActiveSelf(), c.shown) << c.handlers.size() << " handlers";
    }
}

TEST_F(KitList, ListIsAsHighAsItsRowsAndATitleBandAndHangsFromItsParentsTop) {
    const struct {
        int rows;
        int inactiveRows; // counted as well
        float pivotY;
        float height; // 10 × n + 110 × (n + 1)
    } cases[] = {
        {0, 0, 0.5f, 110.0f}, {1, 0, 0.5f, 230.0f}, {3, 1, 0.5f, 470.0f},
        {3, 0, 1.0f, 470.0f}, {2, 2, 0.0f, 350.0f},
    };
    for (const auto& c : cases) {
        engine::GameObject& list = Child("List", panel->GetGameObject());
        list.SetActive(false);
        auto& rect = *list.GetComponent<engine::RectTransform>();
        // Stretched across the panel with a margin, pivot as the case says, somewhere low.
        rect.SetAnchors({0, 0.2f}, {1, 0.4f});
        rect.SetSizeDelta({-40, 10});
        rect.SetPivot({0.5f, c.pivotY});
        rect.SetAnchoredPosition({0, -300});
        With<SettingsList>(list);
        for (int i = 0; i < c.rows; ++i) {
            engine::GameObject& row = Child("Row" + std::to_string(i), list);
            With<ListElement>(row);
            row.SetActive(i >= c.inactiveRows);
        }
        list.SetActive(true);

        const engine::UIRect r = rect.GetRect();
        const engine::UIRect parent = panel->GetRect();
        EXPECT_FLOAT_EQ(r.height, c.height) << c.rows << " rows";
        EXPECT_FLOAT_EQ(r.y + r.height, parent.y + parent.height) << "top on the parent's top";
        EXPECT_FLOAT_EQ(r.width, parent.width - 40.0f) << "the width stays as laid out";
        EXPECT_FLOAT_EQ(r.x, parent.x + 20.0f);
        engine::Destroy(list);
        world.Step();
    }
}

} // namespace
