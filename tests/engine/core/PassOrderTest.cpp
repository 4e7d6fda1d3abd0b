// The frame's passes (first frames, updates, late updates) call behaviours in creation order,
// each when its turn comes if it wants the call then, however behaviours are enabled, disabled
// and created from inside the passes.
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::AddRecorderObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;

Recorder::Action& Slot(Recorder& recorder, const std::string& hook) {
    return hook == "FirstFrame" ? recorder.onFirstFrame
           : hook == "Update"   ? recorder.onUpdate
                                : recorder.onLateUpdate;
}

// The journal's lines from `from` on.
std::vector<std::string> Since(const Journal& journal, std::size_t from) {
    return {journal.lines.begin() + static_cast<std::ptrdiff_t>(from), journal.lines.end()};
}

// "mid", in the middle of three, enables the other two during one of its hooks: the later one
// is called in the same pass, the earlier one from the next frame on.
class EnabledDuringPass : public ::testing::TestWithParam<const char*> {};

TEST_P(EnabledDuringPass, OnlyThoseWhoseTurnIsToComeAreCalledInThatPass) {
    const std::string hook = GetParam();
    Journal journal;
    test::TestWorld world;
    Recorder* early = nullptr;
    Recorder* mid = nullptr;
    Recorder* late = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        early = &AddRecorderObject(scene, journal, "early");
        mid = &AddRecorderObject(scene, journal, "mid");
        late = &AddRecorderObject(scene, journal, "late");
    });
    // Disabled before their first frame, or after it.
    if (hook != "FirstFrame") {
        world.Step();
    }
    early->SetEnabled(false);
    late->SetEnabled(false);
    Slot(*mid, hook) = [&](Recorder&) {
        early->SetEnabled(true);
        late->SetEnabled(true);
    };
    std::size_t from = journal.lines.size();
    world.Step();
    std::vector<std::string> lines = Since(journal, from);
    const auto at = [&lines](const std::string& line) {
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    };
    ASSERT_GE(at("mid:" + hook), 0);
    EXPECT_EQ(at("early:" + hook), -1) << "its turn had passed";
    EXPECT_GT(at("late:" + hook), at("mid:" + hook)) << "its turn was still to come";
    from = journal.lines.size();
    world.Step();
    lines = Since(journal, from);
    EXPECT_GE(at("early:" + hook), 0) << "called from the next frame on";
}

INSTANTIATE_TEST_SUITE_P(PassOrder, EnabledDuringPass,
                         ::testing::Values("FirstFrame", "Update", "LateUpdate"));

TEST(PassOrder, ABehaviourEnabledAgainKeepsItsPlaceInCreationOrder) {
    Journal journal;
    test::TestWorld world;
    std::vector<Recorder*> recorders;
    world.LoadScene("level", [&](engine::Scene& scene) {
        for (const char* name : {"a", "b", "c"}) {
            recorders.push_back(&AddRecorderObject(scene, journal, name));
        }
    });
    world.Step();
    recorders[0]->SetEnabled(false);
    recorders[1]->GetGameObject().SetActive(false);
    world.Step();
    recorders[1]->GetGameObject().SetActive(true);
    recorders[0]->SetEnabled(true);
    const std::size_t from = journal.lines.size();
    world.Step();
    EXPECT_THAT(Since(journal, from), ElementsAre("a:Update", "b:Update", "c:Update",
                                                  "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"));
}

// Behaviours that override only one of the two per-frame hooks still hear that one, every
// frame, enabled again or not.
class UpdateOnly : public engine::Behaviour {
public:
    explicit UpdateOnly(Journal& journal)
        : m_Journal(journal) {}

protected:
    void OnUpdate() override { m_Journal.lines.push_back("UpdateOnly:Update"); }

private:
    Journal& m_Journal;
};

class LateOnly : public engine::Behaviour {
public:
    explicit LateOnly(Journal& journal)
        : m_Journal(journal) {}

protected:
    void OnLateUpdate() override { m_Journal.lines.push_back("LateOnly:LateUpdate"); }

private:
    Journal& m_Journal;
};

TEST(PassOrder, AHookNotOverriddenLeavesTheOtherOneCalled) {
    Journal journal;
    test::TestWorld world;
    LateOnly* late = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        scene.CreateObject("u").AddComponent<UpdateOnly>(journal);
        late = &scene.CreateObject("l").AddComponent<LateOnly>(journal);
    });
    world.Step(2);
    late->SetEnabled(false);
    world.Step();
    late->SetEnabled(true);
    world.Step();
    EXPECT_EQ(journal.Count("UpdateOnly:Update"), 4);
    EXPECT_EQ(journal.Count("LateOnly:LateUpdate"), 3);
}

// The passes against a plain model of them: every behaviour of the scene in creation order,
// called when its turn comes if it wants the call then, with seeded work in each call that
// enables or disables another behaviour or creates a new one.
class PassModel {
public:
    enum class Work { None, Toggle, Create };
    struct Decision {
        Work work = Work::None;
        std::size_t target = 0;
    };

    // The same work for the model and the engine: from the frame, the hook and the caller.
    static Decision Decide(int frame, const std::string& hook, std::size_t caller,
                           std::size_t count) {
        std::uint32_t h = static_cast<std::uint32_t>(frame) * 2654435761u ^
                          static_cast<std::uint32_t>(hook.size()) * 40503u ^
                          static_cast<std::uint32_t>(caller + 1) * 2246822519u;
        h ^= h >> 15;
        h *= 2654435761u;
        h ^= h >> 13;
        const std::uint32_t roll = h % 100;
        const std::size_t target = (h >> 8) % count;
        if (roll < 30) {
            return {Work::Toggle, target};
        }
        if (roll < 36 && count < 40) {
            return {Work::Create, count};
        }
        return {};
    }

    struct Entry {
        bool enabled = true;
        bool started = false;
    };

    explicit PassModel(std::size_t count)
        : m_Entries(count) {}

    void Frame(int frame) {
        for (const std::string hook : {"FirstFrame", "Update", "LateUpdate"}) {
            const std::size_t count = m_Entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = m_Entries[i];
                const bool wants = hook == "FirstFrame" ? entry.enabled && !entry.started
                                                        : entry.enabled && entry.started;
                if (!wants) {
                    continue;
                }
                entry.started = true;
                lines.push_back(Name(i) + ":" + hook);
                Apply(Decide(frame, hook, i, m_Entries.size()));
            }
        }
    }

    static std::string Name(std::size_t index) { return "r" + std::to_string(index); }

    std::vector<std::string> lines;

private:
    void Apply(Decision decision) {
        if (decision.work == Work::Toggle) {
            Entry& target = m_Entries[decision.target];
            target.enabled = !target.enabled;
            lines.push_back(Name(decision.target) + (target.enabled ? ":Enabled" : ":Disabled"));
        } else if (decision.work == Work::Create) {
            m_Entries.push_back({});
            lines.push_back(Name(decision.target) + ":Wake");
            lines.push_back(Name(decision.target) + ":Enabled");
        }
    }

    std::vector<Entry> m_Entries;
};

TEST(PassOrder, CallsWhatWalkingEveryBehaviourInCreationOrderWouldCall) {
    constexpr std::size_t c_Initial = 10;
    constexpr int c_Frames = 40;
    Journal journal;
    test::TestWorld world;
    std::vector<Recorder*> recorders;
    int frame = 0;
    std::function<void(Recorder&)> arm;
    const auto add = [&](engine::Scene& scene) {
        Recorder& recorder = AddRecorderObject(scene, journal, PassModel::Name(recorders.size()));
        recorders.push_back(&recorder);
        arm(recorder);
    };
    arm = [&](Recorder& recorder) {
        const std::size_t index = recorders.size() - 1;
        for (const std::string hook : {"FirstFrame", "Update", "LateUpdate"}) {
            Slot(recorder, hook) = [&, index, hook](Recorder&) {
                const PassModel::Decision decision =
                    PassModel::Decide(frame, hook, index, recorders.size());
                if (decision.work == PassModel::Work::Toggle) {
                    Recorder& target = *recorders[decision.target];
                    target.SetEnabled(!target.IsEnabled());
                } else if (decision.work == PassModel::Work::Create) {
                    add(world.GetScene());
                }
            };
        }
    };
    world.LoadScene("level", [&](engine::Scene& scene) {
        for (std::size_t i = 0; i < c_Initial; ++i) {
            add(scene);
        }
    });
    const std::size_t from = journal.lines.size(); // the wakes and enables of the load
    PassModel model(c_Initial);
    for (frame = 0; frame < c_Frames; ++frame) {
        world.Step();
        model.Frame(frame);
    }
    EXPECT_EQ(Since(journal, from), model.lines);
    EXPECT_GT(recorders.size(), c_Initial) << "the seeded work created some";
}

} // namespace
