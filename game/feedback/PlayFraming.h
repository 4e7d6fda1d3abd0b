#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
class ShapeRenderer;
} // namespace engine

// Places the level camera (the eye under the camera rig, whose y AnimCamera moves) so that the
// part of a step in play (the controlled bucket, the obstacles below it and the receiving
// bucket) shows whole in the part of the screen the widgets over the top (the HUD's bar, the
// World pill) and a banner at the bottom leave free, whatever the window's shape. A band of
// the background colour hides the level behind those top widgets, so that no ball ever shows
// through the HUD.
//
// In landscape a whole step would leave the column a sixth of the screen's width: the column
// is kept at m_LandscapeWidthShare of the width instead, which gives about the world scale of
// a phone held upright (the same bucket movement for a drag of the same pixels), and the
// camera shows the part of the step where play is (m_Follow), within the step.
class PlayFraming : public engine::Behaviour {
public:
    // A rectangle of the level, in world units relative to the camera rig's position.
    struct Area {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    // Seconds it takes a change of framing (a widget appearing, the followed height) to be
    // mostly done: the camera eases towards the new framing rather than jumping.
    static constexpr float c_EaseSeconds = 0.25f;
    // Pixels kept free between a top widget and the level, as a share of the screen's height.
    static constexpr float c_MarginShare = 0.01f;
    // In front of every other part of the level.
    static constexpr int c_BandSortingOrder = 900;

    // What must show, relative to the rig (AnimCamera sets it when the level is built).
    Area m_Area;
    // The widgets over the top of the level, shown or hidden; the free part begins below the
    // lowest of those that cross the column.
    std::vector<engine::Handle<engine::RectTransform>> m_Covers;
    // Pixels under a banner, above the safe area's bottom edge (where the banner sits).
    float m_BottomCover = 0.0f;
    // In landscape: the share of the free width the column takes.
    float m_LandscapeWidthShare = 0.38f;
    // In landscape, when the whole area does not fit: the world y to keep in view, or nothing
    // to show the top of the area (the controlled bucket).
    std::function<std::optional<float>()> m_Follow;
    // The band that hides the level behind the top widgets; the scene sets it.
    engine::Handle<engine::ShapeRenderer> m_Band;

    // The part of the screen the level shows in, in pixels (origin bottom left), and the world
    // units a pixel spans on the level's plane: as framed on the last frame.
    engine::PixelRect GetFreeArea() const { return m_FreeArea; }
    float GetUnitsPerPixel() const { return m_UnitsPerPixel; }
    // Frames at once, without easing (a test, a resize).
    void Snap();

protected:
    void OnWake() override;
    void OnLateUpdate() override;

private:
    struct Placement {
        engine::PixelRect free;
        float unitsPerPixel = 0.0f;
        engine::Vec3 eye;
        // The area does not fit: the part in play is followed.
        bool following = false;
    };
    Placement Place() const;
    void Apply(const Placement& placement, float blend);

    engine::Handle<engine::Camera> m_Camera;
    engine::PixelRect m_FreeArea;
    float m_UnitsPerPixel = 0.0f;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
};
