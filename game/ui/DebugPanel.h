#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class UIText;
} // namespace engine

// The testers' overlay: the options registered with the debug panel's registry
// (services::DebugOptions), by category, then what this device rates as beside the tier in
// play, and the seed and level. It opens with F1 or the backquote key on a desktop, and with
// four quick taps in the bottom-left corner on a phone; it closes with its Close button or the
// same key. While open it takes every touch, so nothing pours behind it.
//
// It lives in the game scene, on a canvas of its own above every other
// (c_SortingOrder). Build it with BuildDebugPanel.
class DebugPanel : public engine::Behaviour {
public:
    static constexpr int c_SortingOrder = 1000;
    // The gesture: this many taps, each pressed and released in the corner square (reference
    // units), the last within c_GestureSeconds of the first.
    static constexpr int c_GestureTaps = 4;
    static constexpr float c_GestureSeconds = 2.0f;
    static constexpr float c_CornerSize = 160.0f;

    // Set by BuildDebugPanel: the overlay (inactive while closed) and the corner the gesture is
    // tapped in.
    engine::Handle<engine::GameObject> m_Layer;
    engine::Handle<engine::RectTransform> m_Corner;
    // Texts showing a registered option's value, by option name, and the device and level
    // readouts; refreshed when the panel opens and after each step of a value.
    struct ValueText {
        std::string option;
        engine::Handle<engine::UIText> text;
    };
    std::vector<ValueText> m_Values;
    engine::Handle<engine::UIText> m_InPlayCohort;
    engine::Handle<engine::UIText> m_DeviceRating;
    engine::Handle<engine::UIText> m_CpuFigures;
    engine::Handle<engine::UIText> m_GpuFigures;
    engine::Handle<engine::UIText> m_LevelLine;

    bool IsOpen() const;
    void Open();
    void Close();
    // Steps an int option by `by` (wrapping within its limit, if any), then refreshes.
    void StepOption(const std::string& option, int by);
    // Turns a switch option over, then refreshes.
    void FlipOption(const std::string& option);
    // Presses a button option (which may reload the scene).
    void PressOption(const std::string& option);
    void Refresh();

protected:
    void OnUpdate() override;

private:
    void WatchGesture();

    int m_Taps = 0;
    double m_FirstTapTime = 0.0;
    bool m_PressInCorner = false;
};

// Adds the debug panel to `scene`: its canvas, the closed overlay with a row for every
// registered option, and the gesture corner. Call it once, from the game scene's UI build.
void BuildDebugPanel(engine::Scene& scene);
