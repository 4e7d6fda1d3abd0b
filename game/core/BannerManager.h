#pragma once

#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"

// Shows the publisher's banner on its first frame and passes the banner's height on to
// OnBannerShow once the banner is displayed. Nothing in the game listens yet; the channel is
// there for a layout that would make room for the banner.
class BannerManager : public SingletonMB<BannerManager> {
public:
    // The banner's height in pixels, when it is displayed. Subscribe with Add, unsubscribe
    // with Remove.
    engine::Event<float> OnBannerShow;

protected:
    void OnFirstFrame() override;

private:
    void BannerShown(float height);
};
