/*
 * Polls the tuning files from the frame loop and reloads them while the game runs. Waking takes a
 * fingerprint of their contents; later looks, spaced by c_Interval on the unscaled clock, compare
 * a new one with it, and a difference calls GameTuning::Load. A TuningError is logged and shown on
 * a banner built at the first failure; the next successful load hides it. The stored fingerprint
 * and the banner handles carry the state from one look to the next.
 */
#include "game/level/TuningWatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/level/GameTuning.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "game/level/TuningReader.h"

#include <functional>
#include <string_view>

namespace {

constexpr std::string_view c_Files[] = {TuningFiles::c_LevelData, TuningFiles::c_Obstacles,
                                        TuningFiles::c_Quality, TuningFiles::c_Themes};
// Above the game's screens, below the publisher's cards.
constexpr int c_BannerSortingOrder = 950;

} // namespace

void TuningWatcher::OnWake() {
    m_Fingerprint = Fingerprint();
}

void TuningWatcher::OnUpdate() {
    const double now = engine::Engine::Get().GetTime().GetUnscaledTimeExact();
    if (now < m_NextLookAt) {
        return;
    }
    // Counted from now rather than from the missed deadline, so a long frame is followed by one
    // look and not by a burst of them.
    m_NextLookAt = now + c_Interval;
    const std::size_t fingerprint = Fingerprint();
    if (fingerprint == m_Fingerprint) {
        return;
    }
    // Stored before the load, so a broken file is reported once and not at each look; the next
    // attempt waits until the contents change again.
    m_Fingerprint = fingerprint;
    try {
        GameTuning::Load();
    } catch (const TuningError& error) {
        engine::Log::Error(std::string("tuning not reloaded, the last good values stay: ") +
                           error.what());
        ShowError(error.what());
        return;
    }
    engine::Log::Info("tuning reloaded from " + TuningFiles::AssetsDirectory().string() +
                      ": the next level uses it");
    // The banner is hidden, not destroyed, so that a later failure can show it again with a new
    // text.
    m_Error.clear();
    if (engine::GameObject* banner = m_Banner.Get()) {
        banner->SetActive(false);
    }
}

std::size_t TuningWatcher::Fingerprint() {
    std::size_t fingerprint = 0;
    for (const std::string_view name : c_Files) {
        // Read as the loader reads it: a FIFO or a device swapped in is never opened for
        // reading, and counts as a change by what it is, as a missing file does by its absence.
        std::string text;
        std::string reason;
        if (!engine::ReadRegularFile(TuningFiles::Path(name), TuningReader::c_MaxFileBytes, text,
                                     reason)) {
            text = reason;
        }
        // The multiplication makes the order of the files count: hashes 2 then 3 give 2 * 31 + 3 =
        // 65, while 3 then 2 give 95. Overflow just wraps, the type being unsigned.
        fingerprint = fingerprint * 31 + std::hash<std::string>{}(text);
    }
    return fingerprint;
}

void TuningWatcher::ShowError(const std::string& message) {
    m_Error = message;
    // Built when the handle is empty; otherwise the existing banner is reused and just its text
    // changes.
    if (!m_Banner.Get()) {
        engine::GameObject& root = engine::GameObject::Create("TuningErrorBanner");
        engine::Engine::Get().GetScenes().KeepAcrossLoads(root);
        root.AddComponent<engine::Canvas>().SetSortingOrder(c_BannerSortingOrder);
        engine::RectTransform& bar = engine::RectTransform::Create("Bar", root.GetTransform());
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0.5f, 1});
        bar.SetSizeDelta({-40, 170});
        bar.SetAnchoredPosition({0, -290});
        bar.GetGameObject().AddComponent<engine::UIImage>().SetColor(engine::Color::Hex(0xB3261E));
        engine::RectTransform& text = engine::RectTransform::Create("Text", bar.GetTransform());
        text.FillParent();
        text.SetSizeDelta({-40, -20});
        auto& label = text.GetGameObject().AddComponent<engine::UIText>();
        label.SetFontSize(36);
        label.SetWrap(true);
        label.SetColor(engine::Color::Hex(0xFFFFFF));
        m_Banner = root;
        m_BannerText = label;
    }
    m_Banner->SetActive(true);
    if (engine::UIText* text = m_BannerText.Get()) {
        text->SetText("Tuning not reloaded: " + message);
    }
}
