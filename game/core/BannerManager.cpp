#include "game/core/BannerManager.h"

#include "services/Services.h"

void BannerManager::OnFirstFrame() {
    // The banner may be displayed after this scene is gone.
    const engine::Handle<BannerManager> self(this);
    services::Services::Publisher().ShowBanner([self](float height) {
        if (BannerManager* manager = self.Get()) {
            manager->BannerShown(height);
        }
    });
}

void BannerManager::BannerShown(float height) {
    if (OnBannerShow.HasHandlers()) {
        OnBannerShow.Raise(height);
    }
}
