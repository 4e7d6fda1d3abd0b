// What the web page reads of the game (its test hook and its own checks): `cascade_status()`
// answers one JSON object, for example
//   {"state":"playing","level":3,"games":7,"score":120,"stars":1,"paused":false,"frames":4210,
//    "time":70.2,"pressed":true,"bucketX":1.25,"bucketBalls":38,"audio":"running"}
// `state` is the game-state machine's (menu, playing, win, lose, paused), "loading" between
// scenes; `level` is the saved level reached and `games` the games played; `time` is game
// time in seconds; `pressed`, `bucketX`
// and `bucketBalls` are the player's bucket: held down (pouring), where it is, what it holds;
// `audio` is the sound's state ("suspended" until the first touch, then "running").
// `cascade_buttons()` lists the buttons a person could press now, with their centres in
// screen pixels from the bottom left: [{"name":"PlayButton","x":390,"y":820}, ...].
#include "engine/core/Engine.h"
#include "engine/platform/WebCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallBucket.h"
#include "game/balls/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralManager.h"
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
                  R"({"state":"%s","level":%d,"games":%d,"score":%d,"stars":%d,"paused":%s,)"
                  R"("frames":%lld,"time":%.3f,"pressed":%s,"bucketX":%.3f,"bucketBalls":%d,)"
                  R"("audio":"%s"})",
                  StateName(GeneralManager::Instance()), Progression::Level(), NbrDePartie::Get(),
                  GameManager::Score, game ? game->GetNbrStarsCollected() : 0,
                  engine.IsPaused() ? "true" : "false",
                  static_cast<long long>(engine.GetTime().GetFrameCount()),
                  engine.GetTime().GetTimeExact(),
                  player && player->m_IsPressedDown ? "true" : "false",
                  bucket ? static_cast<double>(bucket->GetTransform().GetPosition().x) : 0.0,
                  bucket ? bucket->NbBallInside() : 0, engine::WebCanvas::AudioState());
    json = text;
    return json.c_str();
}

extern "C" const char* cascade_buttons() {
    static std::string json;
    json = "[";
    if (engine::Engine::Exists()) {
        for (engine::Button* button :
             engine::Engine::Get().GetScenes().GetEnabled<engine::Button>()) {
            const engine::GameObject& object = button->GetGameObject();
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (!rect || !button->IsActiveAndEnabled() || !button->IsInteractable() ||
                engine::CanvasGroup::Resolve(object).alpha < 0.95f) {
                continue;
            }
            const engine::PixelRect area = rect->GetScreenRect();
            char entry[160];
            std::snprintf(entry, sizeof entry, R"(%s{"name":"%s","x":%.1f,"y":%.1f})",
                          json.size() > 1 ? "," : "", object.GetName().c_str(),
                          static_cast<double>(area.x + area.width / 2),
                          static_cast<double>(area.y + area.height / 2));
            json += entry;
        }
    }
    json += "]";
    return json.c_str();
}
