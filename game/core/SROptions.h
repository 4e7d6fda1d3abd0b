#pragma once

#include "engine/core/Event.h"

#include <string>

// The game's options in the in-game debug panel: force an A/B cohort (category "AB TESTS":
// ABTestIndex, CurrentCohort, ApplyCohort) and restart on a new level (category "UTILITIES":
// RecreatLevel). One instance lives for the whole process, so what a tester chose survives
// the restarts these options cause. The cohort itself is held by the publisher services.
class SROptions {
public:
    // The argument of the standard property-changed event.
    struct PropertyChangedEventArgs {
        std::string PropertyName;
    };

    static constexpr const char* c_CategoryAbTests = "AB TESTS";
    static constexpr const char* c_CategoryUtilities = "UTILITIES";

    // The single options instance, created when first used.
    static SROptions& Current();
    // Registers Current with the debug panel's options registry (services::DebugOptions);
    // the application calls it once, after the first scene has loaded.
    static void OnStartup();

    // The container's own change callback: the options instance and the property's name.
    engine::Event<SROptions&, const std::string&> PropertyChanged;
    // The standard property-changed event, with the property's name in its argument.
    engine::Event<SROptions&, const PropertyChangedEventArgs&> InterfacePropertyChangedEventHandler;

    // The index of the chosen name in the publisher's list of test cohorts. Setting it stores
    // the index and, when the list has that index, chooses the name there (CurrentCohort);
    // out of range, the chosen name stays.
    int ABTestIndex() const { return m_ABIndex; }
    void ABTestIndex(int index);
    // The cohort name chosen in the panel; empty until one is chosen. Setting it raises both
    // property-changed notifications with "CurrentCohort".
    const std::string& CurrentCohort() const { return m_CurrentCohort; }
    void CurrentCohort(std::string name);

    // Makes the chosen cohort the player's and restarts the game from the boot scene (the level
    // keeps its seed); nothing at all while none is chosen.
    void ApplyCohort();
    // Restarts the game from the boot scene on a new layout of the same level: the stored level
    // seed is forgotten (LevelSeed), where a plain restart would build the same layout again.
    void RecreatLevel();

private:
    SROptions() = default;
    void OnPropertyChanged(const std::string& propertyName);

    std::string m_CurrentCohort;
    int m_ABIndex = 0;
};
