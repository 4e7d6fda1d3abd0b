#include "game/balls/ScreenSizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"

#include <cmath>

void ScreenSizedText::OnLateUpdate() {
    const engine::Camera* camera = engine::Camera::GetMain();
    auto* text = GetComponent<engine::TextRenderer>();
    if (!camera || !text) {
        return;
    }
    // Asking the camera for screen points is most of the cost, and the answer changes only
    // with the camera, the screen or where the text stands.
    const Sizing sizing{.camera = camera->Id(),
                        .cameraMatrices = camera->GetMatrixRevision(),
                        .worldRevision = GetTransform().GetWorldRevision(),
                        .share = m_ScreenShare,
                        .textHeight = text->GetStyle().height};
    if (sizing == m_Sized) {
        return;
    }
    m_Sized = sizing;
    // Pixels a world unit spans, upright, where the text stands.
    const engine::Vec3 at = GetTransform().GetPosition();
    const float pixelsPerUnit =
        std::abs(camera->WorldToScreenPoint(at + engine::Vec3{0.0f, 1.0f, 0.0f}).y -
                 camera->WorldToScreenPoint(at).y);
    const engine::Transform* parent = GetTransform().GetParent();
    const float parentScale = parent ? std::abs(parent->GetLossyScale().y) : 1.0f;
    if (pixelsPerUnit <= 0.0f || parentScale <= 0.0f) {
        return;
    }
    const float screenHeight = static_cast<float>(engine::Engine::Get().GetScreen().GetHeight());
    const float height = m_ScreenShare * screenHeight / (pixelsPerUnit * parentScale);
    // A new layout only for a change a player could see, not for every step of a camera ease.
    if (std::abs(height - text->GetStyle().height) > c_Tolerance * height) {
        text->SetHeight(height);
        m_Sized.textHeight = text->GetStyle().height;
    }
}
