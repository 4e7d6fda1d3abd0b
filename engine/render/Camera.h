#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

#include <cstdint>

namespace engine {

enum class Projection : std::uint8_t { Perspective, Orthographic };

// The eye the world is drawn through. It sits at its object's world position and looks along
// the object's forward axis (+z unrotated), x to the right and y up: the level camera is a
// perspective camera at z < 0 looking at the plane z = 0. The viewport is the whole engine
// Screen, so the aspect ratio follows the window.
//
// Screen points are in pixels with the origin at the bottom left; their z is the distance
// along the view direction, in world units.
class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The camera the world is drawn with: the first camera, in creation order, that is
    // enabled on an active object. Null when there is none.
    static Camera* GetMain();

    Projection GetProjection() const { return m_Projection; }
    void SetProjection(Projection projection) { m_Projection = projection; }
    // Perspective only: the vertical field of view, in degrees (0, 180).
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    // Orthographic only: half the visible height, in world units.
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight);
    // Distances along the view direction between which things are drawn (0 < near < far).
    float GetNearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance);
    float GetFarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance);
    // What the frame is cleared to before anything is drawn.
    Color GetBackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color color) { m_Background = color; }

    // Screen width over height.
    float GetAspect() const;
    // World to view space: x right, y up, z the distance in front of the camera.
    Mat4 GetViewMatrix() const;
    // View space to OpenGL clip space for the current screen.
    Mat4 GetProjectionMatrix() const;
    Mat4 GetViewProjectionMatrix() const { return GetProjectionMatrix() * GetViewMatrix(); }

    // A world point to screen pixels; z is its distance along the view direction.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Changes whenever the view or projection matrices may have changed (the camera's pose or
    // lens, the screen's size). Equal to a value read earlier: every WorldToScreenPoint answers
    // as it did then, so what was placed from screen points may stay where it is.
    unsigned GetMatrixRevision() const;
    // Screen pixels (x, y) and a distance along the view direction (z) to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through a screen point, its direction of length 1.
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    // The view-space point under a screen point at distance `depth`.
    Vec3 ScreenToView(Vec2 screen, float depth) const;

    // What the view and projection matrices are made from: while it holds, the matrices kept
    // from the last WorldToScreenPoint serve the next (UI that follows the world asks for
    // several points a frame).
    struct MatrixKey {
        unsigned worldRevision = 0;
        Projection projection = Projection::Perspective;
        float fieldOfView = 0.0f;
        float orthographicSize = 0.0f;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        bool operator==(const MatrixKey&) const = default;
    };
    MatrixKey CurrentMatrixKey() const;
    // Builds the kept matrices again if their key changed.
    void KeepMatrices() const;

    Projection m_Projection = Projection::Perspective;
    float m_FieldOfView = 60.0f;
    float m_OrthographicSize = 5.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    Color m_Background = Color::Hex(0x000000);

    mutable bool m_HasMatrices = false;
    mutable MatrixKey m_MatrixKey;
    mutable unsigned m_MatrixRevision = 0; // bumped each time the kept matrices are built
    mutable Mat4 m_View;
    mutable Mat4 m_ProjectionMatrix;
};

} // namespace engine
