/*
 * Pins how GetRandomObject() turns one draw into an entry: weights add up in list order, and the
 * result is null both for an empty reference and for a draw beyond the total. Exact cases script
 * the draw; the statistical one seeds the generator instead. Both work on the shared state of
 * engine::Random, so a scripted draw has to be cleared before the next pick.
 */
#include "game/level/GameObjectPackage.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The recipe exists only to make the template count as resolved; a pick that built its template
// would throw.
engine::Template Named(const std::string& name) {
    return engine::Template(name, [](engine::Transform*) -> engine::GameObject& {
        throw std::logic_error("package tests never build a template");
    });
}

struct Entry {
    const char* name; // "" for an empty reference
    float proba;
};

GameObjectPackage Package(const std::vector<Entry>& entries) {
    GameObjectPackage package;
    for (const Entry& entry : entries) {
        package.Packages.push_back(
            {*entry.name ? Named(entry.name) : engine::Template(), entry.proba});
    }
    return package;
}

// The name of the picked template, "" for none.
std::string PickWith(const GameObjectPackage& package, float draw) {
    // Checking for leftovers shows that the pick consumed its draw, and clearing the script keeps
    // an unused one from reaching the next case.
    engine::Random::Script({draw});
    const engine::Template* picked = package.GetRandomObject();
    EXPECT_FALSE(engine::Random::HasScriptedDraws()) << "one draw per pick";
    engine::Random::ClearScript();
    return picked ? picked->GetName() : "";
}

} // namespace

TEST(GameObjectPackage, PicksTheFirstEntryWhoseRunningSumReachesTheDraw) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        float draw;
        const char* expected;
    };
    // The comparison includes equality, so a draw of 0 takes a first entry of weight 0. With A
    // 0.2, empty 0.3 and B 0.5, a draw of 0.4 passes A's 0.2 and stops at the running sum 0.5 of
    // the empty entry, giving none.
    const Case cases[] = {
        {"halves, draw at the boundary goes to the earlier", {{"A", 0.5f}, {"B", 0.5f}}, 0.5f, "A"},
        {"halves, draw of 1", {{"A", 0.5f}, {"B", 0.5f}}, 1.0f, "B"},
        {"halves, draw of 0", {{"A", 0.5f}, {"B", 0.5f}}, 0.0f, "A"},
        {"halves, just past the boundary", {{"A", 0.5f}, {"B", 0.5f}}, 0.5001f, "B"},
        {"all weights 0, draw of 0", {{"A", 0.0f}, {"B", 0.0f}}, 0.0f, "A"},
        {"all weights 0, any other draw", {{"A", 0.0f}, {"B", 0.0f}}, 0.0001f, ""},
        {"single empty entry, draw of 0", {{"", 1.0f}}, 0.0f, ""},
        {"single empty entry, draw of 1", {{"", 1.0f}}, 1.0f, ""},
        {"weights short of 1 leave the rest empty", {{"A", 0.3f}}, 0.31f, ""},
        {"weights short of 1, inside the weight", {{"A", 0.3f}}, 0.3f, "A"},
        {"weights past 1 make the excess unreachable", {{"A", 1.0f}, {"B", 0.5f}}, 1.0f, "A"},
        {"an empty reference between templates", {{"A", 0.2f}, {"", 0.3f}, {"B", 0.5f}}, 0.4f, ""},
        {"no entries", {}, 0.0f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickWith(Package(c.entries), c.draw), c.expected) << c.name;
    }
}

TEST(GameObjectPackage, SeededPicksFollowTheWeights) {
    // A fixed seed makes the counts repeatable from run to run.
    engine::Random::Seed(99);
    const GameObjectPackage package = Package({{"A", 0.25f}, {"B", 0.5f}});
    int a = 0;
    int b = 0;
    int none = 0;
    constexpr int c_Picks = 20000;
    for (int i = 0; i < c_Picks; ++i) {
        const engine::Template* picked = package.GetRandomObject();
        (picked == nullptr ? none : picked->GetName() == "A" ? a : b) += 1;
    }
    // The expected counts are 5000, 10000 and 5000, each with a margin of 400. The standard
    // deviation is about 61 to 71 picks, so the margin is more than five deviations wide. The
    // unassigned weight, 0.25, is what yields none.
    EXPECT_NEAR(a, c_Picks / 4, c_Picks / 50);
    EXPECT_NEAR(b, c_Picks / 2, c_Picks / 50);
    EXPECT_NEAR(none, c_Picks / 4, c_Picks / 50);
}

TEST(GameObjectPackageDeathTest, AnUnresolvedNameIsAProgrammingError) {
    GameObjectPackage package;
    package.Packages.push_back({engine::Template("Bumper", {}), 1.0f});
    // Where assertions are compiled in, the block runs in a child process, so its scripted draw
    // does not reach later tests. With NDEBUG it runs in place and no death is expected.
    EXPECT_DEBUG_DEATH(
        {
            engine::Random::Script({0.5f});
            package.GetRandomObject();
        },
        "never resolved");
}
