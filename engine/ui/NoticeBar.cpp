/*
 * Builds a small canvas with a bar and a label on the first Show, then reuses it: later calls only
 * change the text and switch the root on or off. If the root's handle comes back null, the next
 * Show builds everything again.
 */
#include "engine/ui/NoticeBar.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

void NoticeBar::Show(const std::string& text) {
    if (!m_Root.Get()) {
        GameObject& root = GameObject::Create(m_Name);
        Engine::Get().GetScenes().KeepAcrossLoads(root);
        root.AddComponent<Canvas>().SetSortingOrder(m_Look.sortingOrder);
        RectTransform& bar = RectTransform::Create("Bar", root.GetTransform());
        // Anchored along the parent's top edge, so the width follows the parent and the height is
        // the size delta alone. The -40 leaves 20 units free on each side: a 1080 wide canvas
        // gives a 1040 wide bar, and the label's own -40 leaves 1000 for words.
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0.5f, 1});
        bar.SetSizeDelta({-40, m_Look.height});
        bar.SetAnchoredPosition({0, -m_Look.fromTop});
        bar.GetGameObject().AddComponent<UIImage>().SetColor(m_Look.color);
        RectTransform& label = RectTransform::Create("Text", bar.GetTransform());
        label.FillParent();
        label.SetSizeDelta({-40, -20});
        auto& words = label.GetGameObject().AddComponent<UIText>();
        words.SetFontSize(36);
        words.SetWrap(true);
        words.SetColor(Color::Hex(0xFFFFFF));
        m_Root = root;
        m_Text = words;
    }
    m_Root->SetActive(true);
    // The label has its own handle, so it is checked apart from the root.
    if (UIText* words = m_Text.Get()) {
        words->SetText(text);
    }
}

void NoticeBar::Hide() {
    if (GameObject* root = m_Root.Get()) {
        root->SetActive(false);
    }
}

bool NoticeBar::IsShown() const {
    const GameObject* root = m_Root.Get();
    return root && root->IsActiveSelf();
}

} // namespace engine
