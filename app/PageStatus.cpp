// What the web page reads of the game (its test hook and its own checks): `cascade_status()`
// answers one JSON object, for example
//   {"state":"playing","level":3,"games":7,"score":120,"stars":1,"paused":false,"frames":4210,
//    "time":70.2,"pressed":true,"bucketX":1.25,"bucketBalls":38,"audio":"running"}
// `state` is the game-state machine's (menu, playing, win, lose, paused), "loading" between
// scenes; `level` is the saved level reached and `games` the games played; `time` is game
// time in seconds; `pressed`, `bucketX`
// and `bucketBalls` are the player's bucket: held down (pouring), where it is, what it holds;
// `audio` is the sound's state ("suspended" until the first touch, then "running").
// `cascade_buttons()` lists the buttons and switches a person could press now (shown, taking
// input, and not under a card or another screen), with their centres and rects in screen
// pixels from the bottom left:
//   [{"name":"PlayButton","x":390,"y":820,"left":230,"bottom":770,"width":320,"height":100}, ...]
#include "engine/platform/WebCanvas.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/balls/BallBucket.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"

#include <cstdio>
#include <string>

namespace {

const char* StateName(const GeneralManager* states) {
    if (!states) {
        return "loading";
    }
    switch (states->m_GameState) {
    case GameStateList::playing:
        return "playing";
    case GameStateList::lose:
        return "lose";
    case GameStateList::win:
        return "win";
    case GameStateList::menu:
        return "menu";
    case GameStateList::paused:
        return "paused";
    }
    return "unknown";
}

} // namespace

extern "C" const char* cascade_status() {
    static std::string json;
    if (!engine::Engine::Exists()) {
        json = R"({"state":"starting"})";
        return json.c_str();
    }
    engine::Engine& engine = engine::Engine::Get();
    const GameManager* game = GameManager::Instance();
    const PlayerController* player = PlayerController::Instance();
    const BallBucket* bucket = player ? player->m_BallBucketControlled.Get() : nullptr;
    char text[360];
    std::snprintf(text, sizeof text,
                  R"({"state":"%s","level":%d,"games":%d,"score":%lld,"stars":%d,"paused":%s,)"
                  R"("frames":%lld,"time":%.3f,"pressed":%s,"bucketX":%.3f,"bucketBalls":%d,)"
                  R"("audio":"%s"})",
                  StateName(GeneralManager::Instance()), Progression::Level(), NbrDePartie::Get(),
                  static_cast<long long>(GameManager::Score),
                  game ? game->GetNbrStarsCollected() : 0, engine.IsPaused() ? "true" : "false",
                  static_cast<long long>(engine.GetTime().GetFrameCount()),
                  engine.GetTime().GetTimeExact(),
                  player && player->m_IsPressedDown ? "true" : "false",
                  bucket ? static_cast<double>(bucket->GetTransform().GetPosition().x) : 0.0,
                  bucket ? bucket->NbBallInside() : 0, engine::WebCanvas::AudioState());
    json = text;
    return json.c_str();
}

namespace {

// Whether a person could press `selectable` now: it is shown, takes input, and is what the
// pointer would hit at its centre (no card, veil or other screen over it).
bool CanBePressed(engine::Selectable& selectable, const engine::RectTransform& rect) {
    const engine::GameObject& object = selectable.GetGameObject();
    if (!selectable.IsActiveAndEnabled() || !selectable.IsInteractable() ||
        engine::CanvasGroup::Resolve(object).alpha < 0.95f) {
        return false;
    }
    const engine::PixelRect area = rect.GetScreenRect();
    const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    const engine::Canvas::Hit hit = engine::Canvas::HitTestAll(centre);
    return hit.selectable == &selectable && hit.interactable;
}

template <class T>
void AddPressable(std::string& json) {
    for (T* selectable : engine::Engine::Get().GetScenes().GetEnabled<T>()) {
        const auto* rect =
            selectable->GetGameObject().template GetComponent<engine::RectTransform>();
        if (!rect || !CanBePressed(*selectable, *rect)) {
            continue;
        }
        const engine::PixelRect area = rect->GetScreenRect();
        char entry[224];
        std::snprintf(entry, sizeof entry,
                      R"(%s{"name":"%s","x":%.1f,"y":%.1f,"left":%.1f,"bottom":%.1f,)"
                      R"("width":%.1f,"height":%.1f})",
                      json.size() > 1 ? "," : "", selectable->GetGameObject().GetName().c_str(),
                      static_cast<double>(area.x + area.width / 2),
                      static_cast<double>(area.y + area.height / 2), static_cast<double>(area.x),
                      static_cast<double>(area.y), static_cast<double>(area.width),
                      static_cast<double>(area.height));
        json += entry;
    }
}

} // namespace

extern "C" const char* cascade_buttons() {
    static std::string json;
    json = "[";
    if (engine::Engine::Exists()) {
        AddPressable<engine::Button>(json);
        AddPressable<engine::Toggle>(json);
    }
    json += "]";
    return json.c_str();
}
