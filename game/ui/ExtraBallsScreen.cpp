#include "game/ui/ExtraBallsScreen.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/feedback/SafeArea.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/Widgets.h"

namespace ExtraBallsScreen {

using namespace Widgets;

void Build(engine::Scene& scene, engine::Transform& canvas) {
    engine::RectTransform& layer = Fill("RVAddMoreBallsView", canvas);
    layer.GetGameObject().AddComponent<SafeArea>();
    auto& view = layer.GetGameObject().AddComponent<RVAddMoreBallsView>();

    // The button's object shows and hides; the node inside it takes the pop and the breathing.
    constexpr engine::Vec2 size{660, 170};
    engine::RectTransform& holder =
        Node("RVAddMoreBallsButton", layer.GetTransform(), {0.5f, 0.0f}, {0, 330}, size);
    auto& button = holder.GetGameObject().AddComponent<engine::Button>();
    button.onClick.Add(view, [&view] { view.ButtonClicked(); });
    engine::Transform& node =
        Node("N_Button", holder.GetTransform(), {0.5f, 0.5f}, {}, size).GetTransform();
    Image("Shadow", node, {0.5f, 0.5f}, {0, -10}, size, Palette::c_Shadow, "rounded", 60);
    Image("Face", node, {0.5f, 0.5f}, {}, size, Palette::c_Video, "rounded", 60)
        .SetRaycastTarget(true);
    // The rewarded-video mark: a play sign on a white disc.
    Image("VideoMark", node, {0.5f, 0.5f}, {-220, 0}, {116, 116}, Palette::c_White, "circle");
    Text("VideoSign", node, {0.5f, 0.5f}, {-212, 2}, {116, 116}, "\xE2\x96\xB6", 58,
         Palette::c_Video, true);
    engine::UIText& number = Text("TextNbrBalls", node, {0.5f, 0.5f}, {-70, 2}, {200, 150}, "0",
                                  110, Palette::c_White, true);
    number.SetAlignment(engine::TextAlign::Right);
    Text("Caption", node, {0.5f, 0.5f}, {165, 2}, {230, 130}, "EXTRA\nBALLS", 46, Palette::c_White,
         true)
        .SetAlignment(engine::TextAlign::Left);

    view.m_TextNbrBalls = &number;
    view.m_Button = &button;
    view.m_N_Button = &node;
    holder.GetGameObject().SetActive(false);

    auto& manager =
        scene.CreateObject("RVAddMoreBallsManager").AddComponent<RVAddMoreBallsManager>();
    // Half to one and a half times the level builder's 10 first balls (m_NbrFirstBalls): worth
    // a video, yet where the player pours still decides the level. The sine-in draw makes the
    // low end the most common; the count-up shows every one of the 11 values before it settles.
    manager.m_NbrBallsAddedMinMax = {5.0f, 15.0f};
}

} // namespace ExtraBallsScreen
