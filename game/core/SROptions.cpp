/*
 * Registers the testers' options with the debug options service and carries out what they ask.
 * Picking an index copies that cohort's name into the current cohort, which remains a mere choice
 * until ApplyCohort hands it to the publisher services. Applying a cohort and recreating the level
 * both end by loading the boot scene, so the game starts over under the new setting.
 */
#include "game/core/SROptions.h"

#include "engine/runtime/Engine.h"
#include "game/core/LevelSeed.h"
#include "game/core/SceneNames.h"
#include "services/DebugOptions.h"
#include "services/Services.h"

#include <utility>
#include <vector>

namespace {

void LoadBootScene() {
    engine::Engine::Get().GetScenes().LoadScene(SceneNames::c_Launcher);
}

} // namespace

SROptions& SROptions::Current() {
    static SROptions instance;
    return instance;
}

void SROptions::OnStartup() {
    using services::DebugOption;
    // The lambdas below outlive this call; their reference stays good because it names a
    // function-local static, not a stack object.
    SROptions& options = Current();
    std::vector<DebugOption> members;
    members.push_back({.name = "ABTestIndex",
                       .category = c_CategoryAbTests,
                       .kind = DebugOption::Kind::Int,
                       .getInt = [&options] { return options.ABTestIndex(); },
                       .setInt = [&options](int index) { options.ABTestIndex(index); },
                       .intLimit =
                           [] {
                               // Counted at each call, so the limit follows the current list: with
                               // 9 cohorts it is 9, while the indexes that name one are 0 to 8.
                               return static_cast<int>(
                                   services::Services::Publisher().GetTestCohorts().size());
                           }});
    members.push_back(
        {.name = "CurrentCohort",
         .category = c_CategoryAbTests,
         .kind = DebugOption::Kind::Text,
         .getText = [&options] { return options.CurrentCohort(); },
         .setText = [&options](const std::string& name) { options.CurrentCohort(name); }});
    members.push_back({.name = "ApplyCohort", .category = c_CategoryAbTests, .press = [&options] {
                           options.ApplyCohort();
                       }});
    members.push_back({.name = "RecreatLevel",
                       .category = c_CategoryUtilities,
                       .press = [&options] { options.RecreatLevel(); }});
    services::DebugOptions::Register("SROptions", std::move(members));
}

// Keeps the index even when it names no cohort, but then leaves the current name alone: with 3
// cohorts, 2 selects the last, while 3 or -1 changes only the index.
void SROptions::ABTestIndex(int index) {
    m_ABIndex = index;
    const std::vector<std::string> cohorts = services::Services::Publisher().GetTestCohorts();
    if (index >= 0 && static_cast<std::size_t>(index) < cohorts.size()) {
        CurrentCohort(cohorts[static_cast<std::size_t>(index)]);
    }
}

void SROptions::CurrentCohort(std::string name) {
    m_CurrentCohort = std::move(name);
    OnPropertyChanged("CurrentCohort");
}

void SROptions::ApplyCohort() {
    if (m_CurrentCohort.empty()) {
        return;
    }
    // Set before the reload, so that cohort tests made by the restarted game get the new name.
    services::Services::Publisher().SetCohort(m_CurrentCohort);
    LoadBootScene();
}

// A tester asking for a new level wants another layout, not the one kept until it is won.
void SROptions::RecreatLevel() {
    LevelSeed::Forget();
    LoadBootScene();
}

void SROptions::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.HasHandlers()) {
        PropertyChanged.Raise(*this, propertyName);
    }
    if (InterfacePropertyChangedEventHandler.HasHandlers()) {
        InterfacePropertyChangedEventHandler.Raise(*this, PropertyChangedEventArgs{propertyName});
    }
}
