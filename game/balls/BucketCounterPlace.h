#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextRenderer;
class Transform;
} // namespace engine

class BucketCup;

// Keeps a step bucket's counter where it reads and hides nothing: upright, its digits just over
// the heap a full cup shows above its rim where the frame has room (else as high as it has); tipped
// on its side, just under the cup's lower wall on the body's side, clear of the stream leaving the
// mouth and of the pile lying against that wall. The counter is sized to the screen
// (ScreenSizedText), so its place follows its drawn height every frame; between the two it follows
// the cup's tilt. Sits on the counter's place, a child of the bucket's part that does not tip, with
// the counter's text as its child.
class BucketCounterPlace final : public engine::Behaviour {
public:
    // Air between the counter's digits and the heap or the wall, world units.
    static constexpr float c_Clearance = 0.15f;
    // The room the camera keeps above a pouring bucket's rim (the step's framing): an upright
    // counter that would reach past it comes down over the heap, its
    // centre never lower than c_UprightLowest over the rim's centre.
    static constexpr float c_RoomAbove = 2.2f;
    static constexpr float c_UprightLowest = 1.5f;

    engine::Handle<BucketCup> m_Cup;
    engine::Handle<engine::TextRenderer> m_Text;

    // How far the counter's digits reach above and below its centre, in line heights.
    static float InkAbove();
    static float InkBelow();

protected:
    void OnLateUpdate() override;
};
