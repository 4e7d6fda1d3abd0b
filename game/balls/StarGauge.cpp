#include "game/balls/StarGauge.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void StarGauge::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

float StarGauge::GroupAlpha() {
    const engine::Transform* root = &GetTransform();
    while (const engine::Transform* parent = root->GetParent()) {
        root = parent;
    }
    // Any group, object or active state coming or going anywhere in the tree bumps its root.
    if (root != m_GroupsRoot || root->GetStructureRevision() != m_GroupsRevision) {
        m_GroupsRoot = root;
        m_GroupsRevision = root->GetStructureRevision();
        m_Groups.clear();
        for (const engine::Transform* t = &GetTransform(); t; t = t->GetParent()) {
            if (engine::CanvasGroup* group =
                    t->GetGameObject().GetComponent<engine::CanvasGroup>()) {
                m_Groups.emplace_back(group);
            }
        }
    }
    // Handed down from the outermost group, as a canvas combines them.
    engine::CanvasGroup::State state;
    for (auto handle = m_Groups.rbegin(); handle != m_Groups.rend(); ++handle) {
        const engine::CanvasGroup* group = handle->Get();
        if (group && group->IsActiveAndEnabled()) {
            state = group->Apply(state);
        }
    }
    return state.alpha;
}

void StarGauge::Submit(engine::DrawList& list) {
    const float alpha = GroupAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    const engine::Sprite& star = engine::SpriteLibrary::Get("star");
    const engine::PlaneFrame frame = GetWorldFrame();
    const float h = m_Size * 0.5f;

    // The empty star whole, then the filled part over it: the bottom rows of the same sprite.
    auto quad = [&](float top, float vTop, engine::Color color) {
        const engine::Vec3 corners[4] = {frame({-h, -h}), frame({h, -h}), frame({h, top}),
                                         frame({-h, top})};
        const engine::Vec2 uvs[4] = {
            star.uvMin, {star.uvMax.x, star.uvMin.y}, {star.uvMax.x, vTop}, {star.uvMin.x, vTop}};
        color.a *= alpha;
        list.AddQuad(engine::DrawSpace::World, star.texture, corners, uvs, color);
    };
    quad(h, star.uvMax.y, m_EmptyColor);
    if (m_FillAmount > 0.0f) {
        quad(-h + m_Size * m_FillAmount,
             star.uvMin.y + (star.uvMax.y - star.uvMin.y) * m_FillAmount, GetDrawColor());
    }
}
