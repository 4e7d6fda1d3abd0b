#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/balls/CoinFlight.h"
#include "game/core/SingletonMB.h"

namespace engine {
class RectTransform;
} // namespace engine

// Flies small reward icons (coins) from a point of the level to a widget of the HUD along an
// arc. Put it on a widget that covers the screen-space canvas; the icons fly over it.
//
// UI positions here are screen pixels (origin bottom left), the place a widget of the
// screen-space canvas stands at in the world: WidgetPosition gives a widget's.
class AnimGrabCoinView : public SingletonMB<AnimGrabCoinView, CoinFlight> {
public:
    // Editor value: the flying icon, a widget with a child "N2" that has a child "Image"
    // carrying a UIImage. The recipe may leave it inactive: Fire shows it once placed.
    engine::Template m_SpriteObject;

    // A timed sequence that flies one icon (nothing happens until it is started, on any
    // behaviour): `_ImageSprite` at `_SizeImage` canvas units, from the world point
    // `_PosInitial` seen through the main camera, in a straight line to the UI position
    // `_PosGoal` over `_Timing` seconds of game time, while the icon's "N2" swings out to
    // `_CurvePos` (canvas units) and back, which bends the line into an arc. The icon is
    // destroyed when it lands, even if the behaviour running the sequence is gone by then.
    engine::Routine Fire(engine::Sprite _ImageSprite, engine::Vec2 _SizeImage,
                         engine::Vec3 _PosInitial, engine::Vec3 _PosGoal, engine::Vec3 _CurvePos,
                         float _Timing);

    // A final slot's coin, 50 canvas units wide, to the HUD's coin counter in one second
    // (CoinFlight).
    std::optional<engine::Routine> FlyToCoinCounter(engine::Sprite _Sprite,
                                                    engine::Vec3 _From) override;

    // Where a widget of the screen-space canvas stands: its pivot in screen pixels, z 0.
    static engine::Vec3 WidgetPosition(const engine::RectTransform& widget);

protected:
    // Takes the rect of its own object, the area the icons fly in.
    void OnWake() override;

private:
    engine::RectTransform* canvasRectT = nullptr;
};
