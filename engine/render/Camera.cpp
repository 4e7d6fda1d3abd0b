/*
 * Registers each camera for GetMain and converts points between the world and the screen. The way
 * to the screen goes through view and projection matrices that are kept until their key changes;
 * the way back uses no matrix but works from the lens and the transform directly. A change to the
 * conventions of one way must therefore be made in the other too. The screen's size comes from the
 * Engine, which has to exist, with a size above zero, before points are converted.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {

namespace {

// Every camera that exists, in creation order.
std::vector<Camera*>& Cameras() {
    // Built on first use, so it is ready whenever the first camera is constructed.
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Cameras();
    // The search cannot miss, since the constructor added this camera. Erasing keeps the others in
    // creation order, on which GetMain's choice rests.
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}

Camera* Camera::GetMain() {
    for (Camera* camera : Cameras()) {
        if (camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    assert(degrees > 0.0f && degrees < 180.0f && "the field of view is in degrees, in (0, 180)");
    m_FieldOfView = degrees;
}

void Camera::SetOrthographicSize(float halfHeight) {
    assert(halfHeight > 0.0f && "the orthographic size is half the visible height: make it > 0");
    m_OrthographicSize = halfHeight;
}

void Camera::SetNearClipPlane(float distance) {
    // Not compared with the far plane here, so the two can be set in either order;
    // GetProjectionMatrix asserts the pair.
    assert(distance > 0.0f && "the near clip plane must be in front of the camera (> 0)");
    m_Near = distance;
}

void Camera::SetFarClipPlane(float distance) {
    assert(distance > 0.0f && "the far clip plane must be in front of the camera (> 0)");
    m_Far = distance;
}

float Camera::GetAspect() const {
    const Screen& screen = Engine::Get().GetScreen();
    // The casts matter: 540 over 960 is 0.5625, but 0 in integers.
    return static_cast<float>(screen.GetWidth()) / static_cast<float>(screen.GetHeight());
}

Mat4 Camera::GetViewMatrix() const {
    const Transform& transform = GetTransform();
    const Quat rotation = transform.GetRotation();
    const Vec3 position = transform.GetPosition();
    // The camera's axes in world space become the rows of the matrix, which inverts the rotation
    // without a general inverse. The object's scale plays no part.
    const Vec3 axes[3] = {rotation.Rotate({1, 0, 0}), rotation.Rotate({0, 1, 0}),
                          rotation.Rotate({0, 0, 1})};
    Mat4 view;
    for (int row = 0; row < 3; ++row) {
        view.At(row, 0) = axes[row].x;
        view.At(row, 1) = axes[row].y;
        view.At(row, 2) = axes[row].z;
        // Moves the camera to the origin: unrotated at (0, 0, -10), the third row gets 10, so the
        // world's origin lies 10 in front.
        view.At(row, 3) = -Vec3::Dot(axes[row], position);
    }
    return view;
}

Mat4 Camera::GetProjectionMatrix() const {
    assert(m_Near < m_Far && "the near clip plane must be closer than the far one");
    const float aspect = GetAspect();
    if (m_Projection == Projection::Perspective) {
        return Mat4::Perspective(m_FieldOfView, aspect, m_Near, m_Far);
    }
    // A size of 5 at aspect 0.5625 shows 2.8125 units to each side.
    const float halfWidth = m_OrthographicSize * aspect;
    return Mat4::Orthographic(-halfWidth, halfWidth, -m_OrthographicSize, m_OrthographicSize,
                              m_Near, m_Far);
}

Camera::MatrixKey Camera::CurrentMatrixKey() const {
    const Screen& screen = Engine::Get().GetScreen();
    // Whatever the two matrices come to depend on must be in this key, or KeepMatrices would go on
    // serving old ones.
    return {.worldRevision = GetTransform().GetWorldRevision(),
            .projection = m_Projection,
            .fieldOfView = m_FieldOfView,
            .orthographicSize = m_OrthographicSize,
            .nearPlane = m_Near,
            .farPlane = m_Far,
            .screenWidth = screen.GetWidth(),
            .screenHeight = screen.GetHeight()};
}

void Camera::KeepMatrices() const {
    const MatrixKey key = CurrentMatrixKey();
    if (!m_HasMatrices || !(key == m_MatrixKey)) {
        m_HasMatrices = true;
        m_MatrixKey = key;
        m_View = GetViewMatrix();
        m_ProjectionMatrix = GetProjectionMatrix();
        ++m_MatrixRevision;
    }
}

unsigned Camera::GetMatrixRevision() const {
    // Brings the matrices up to date first, so a change since the last call shows in the number
    // returned.
    KeepMatrices();
    return m_MatrixRevision;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    KeepMatrices();
    const Vec3 inView = m_View.TransformPoint(world);
    const Vec3 ndc = m_ProjectionMatrix.TransformPoint(inView);
    const Screen& screen = Engine::Get().GetScreen();
    // Maps -1..1 to 0..size: 0 on a screen 540 wide gives 270. The z is taken from view space, so
    // the result can be passed back to ScreenToWorldPoint.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.GetWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.GetHeight()), inView.z};
}

Vec3 Camera::ScreenToView(Vec2 screen, float depth) const {
    const Screen& size = Engine::Get().GetScreen();
    const float ndcX = screen.x / static_cast<float>(size.GetWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(size.GetHeight()) * 2.0f - 1.0f;
    // Half the visible height at this depth: a 60 degree view at depth 10 gives 10 * tan(30°),
    // about 5.77. Orthographic views are equally high at every depth.
    const float halfHeight = m_Projection == Projection::Perspective
                                 ? depth * std::tan(m_FieldOfView * c_DegToRad * 0.5f)
                                 : m_OrthographicSize;
    return {ndcX * halfHeight * GetAspect(), ndcY * halfHeight, depth};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& transform = GetTransform();
    return transform.GetPosition() +
           transform.GetRotation().Rotate(ScreenToView({screen.x, screen.y}, screen.z));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Transform& transform = GetTransform();
    const Quat rotation = transform.GetRotation();
    const Vec3 nearPoint = ScreenToView(screen, m_Near);
    // In perspective the eye is the origin of view space, so the near point is also the direction
    // from the eye through it. Orthographic rays all run straight ahead and differ only in where
    // they start.
    const Vec3 direction = m_Projection == Projection::Perspective ? nearPoint : Vec3{0, 0, 1};
    return {transform.GetPosition() + rotation.Rotate(nearPoint),
            rotation.Rotate(direction).Normalized()};
}

} // namespace engine
