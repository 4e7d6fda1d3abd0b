/*
 * Supplies the widget tree that AnimGrabCoinView::Fire copies for each flight, nested as icon,
 * "N2", "Image".
 */
#include "game/ui/CoinFlightLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/AnimGrabCoinView.h"
#include "game/ui/Widgets.h"

namespace CoinFlightLayer {

using namespace Widgets;

void Build(engine::Transform& canvas) {
    // Not fitted to the safe area: icons fly between screen points, notch or not.
    engine::RectTransform& layer = Fill("AnimGrabCoinView", canvas);
    auto& view = layer.GetGameObject().AddComponent<AnimGrabCoinView>();
    view.m_SpriteObject =
        engine::Template("FlyingIcon", [](engine::Transform* parent) -> engine::GameObject& {
            // Fire finds "N2" and "Image" by exact name, each as a direct child; renaming one or
            // adding a level between them trips its assert.
            engine::RectTransform& icon = Node("FlyingIcon", *parent, {0.5f, 0.5f}, {}, {50, 50});
            engine::RectTransform& arc =
                Node("N2", icon.GetTransform(), {0.5f, 0.5f}, {}, {50, 50});
            Image("Image", arc.GetTransform(), {0.5f, 0.5f}, {}, {50, 50}, Palette::c_White,
                  "coin");
            // Fire activates the copy after setting its start, so the centre position given here
            // is not shown.
            icon.GetGameObject().SetActive(false);
            return icon.GetGameObject();
        });
}

} // namespace CoinFlightLayer
