/*
 * Builds the templates of the short bursts. Each public function hands Burst a name, timing and
 * scale numbers and a table of sprites; Burst returns a template that, for each copy, creates a
 * root with an FxBurst and one child sprite per table row. The animation itself is left to
 * FxBurst, which receives its numbers here. Offsets and sizes are local to the root, so whoever
 * spawns a copy can scale the whole effect.
 */
#include "game/balls/BallFx.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/FxBurst.h"

#include <string>

namespace BallFx {

namespace {

// One sprite of a burst. The name is a bare pointer kept as long as the template, so it has to be
// a string literal or something that lives as long.
struct Spark {
    const char* sprite;
    engine::Vec3 offset;
    float size;
    engine::Color color;
};

engine::Template Burst(std::string name, float duration, float endScale,
                       std::initializer_list<Spark> sparks, float endSpread = 1.0f) {
    // The template's function runs later, at each spawn, when the array behind the initializer
    // list is gone. The vector is a real copy, which the lambda then captures by value.
    std::vector<Spark> parts(sparks);
    return engine::Template(name, [=](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        auto& burst = root.AddComponent<FxBurst>();
        burst.m_Duration = duration;
        burst.m_EndScale = endScale;
        burst.m_EndSpread = endSpread;
        for (const Spark& spark : parts) {
            engine::GameObject& piece = engine::GameObject::Create("Spark", &root.GetTransform());
            piece.GetTransform().SetLocalPosition(spark.offset);
            auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(engine::SpriteLibrary::Get(spark.sprite));
            sprite.SetSize({spark.size, spark.size});
            sprite.SetColor(spark.color);
            // Above the cup (1) and the balls (2), so a burst is not hidden by the pile it springs
            // from.
            sprite.SetSortingOrder(8);
        }
        return root;
    });
}

constexpr engine::Color c_White{1.0f, 1.0f, 1.0f, 0.8f};
constexpr engine::Color c_Gold = engine::Color::Hex(0xFFD23F);
// A catch's colours: a warm flash that shows on the light and the dark themes alike.
constexpr engine::Color c_Flash{1.0f, 0.78f, 0.2f, 0.95f};
constexpr engine::Color c_FlashRing{1.0f, 0.55f, 0.1f, 1.0f};

} // namespace

// In a bucket 6 wide the flash starts 0.55 * 6 = 3.3 across and the ring 1.8, with the outer stars
// 0.72 to each side and 0.6 up.
engine::Template Collected() {
    // Scaled by the bucket's width where it spawns: a flash half as wide as the mouth, a ring
    // and four sparks thrown up and out.
    return Burst("FxBallCollected", 0.4f, 1.7f,
                 {{"soft", {0.0f, 0.0f, -0.1f}, 0.55f, c_Flash},
                  {"ring", {0.0f, 0.0f, -0.11f}, 0.3f, c_FlashRing},
                  {"star", {-0.12f, 0.1f, -0.12f}, 0.09f, c_Gold},
                  {"star", {0.12f, 0.1f, -0.12f}, 0.09f, c_Gold},
                  {"star", {-0.05f, 0.16f, -0.12f}, 0.07f, c_White},
                  {"star", {0.05f, 0.16f, -0.12f}, 0.07f, c_White}},
                 2.6f);
}

// Both sprites sit at the centre, so there is nothing to spread and endSpread keeps its default of
// 1.
engine::Template StarCompleted() {
    return Burst("FxStarCompleted", 0.5f, 2.5f,
                 {{"soft", {0.0f, 0.0f, -0.1f}, 2.0f, c_Gold},
                  {"ring", {0.0f, 0.0f, -0.11f}, 1.2f, c_White}});
}

// The flash and ring are centred one unit below the spawn point, while two stars flank that point
// and a third starts 1.5 above it.
engine::Template BucketExplosion() {
    return Burst("FxBucketExplosion", 0.7f, 3.0f,
                 {{"soft", {0.0f, -1.0f, -0.1f}, 5.0f, c_Gold},
                  {"star", {-2.0f, 0.0f, -0.11f}, 1.0f, c_White},
                  {"star", {2.0f, 0.0f, -0.11f}, 1.0f, c_White},
                  {"star", {0.0f, 1.5f, -0.11f}, 1.2f, c_Gold},
                  {"ring", {0.0f, -1.0f, -0.12f}, 3.0f, c_White}});
}

// The longest of the bursts. Its parts all start one or two units above the spawn point, with the
// larger star in the middle.
engine::Template Win() {
    return Burst("FxWin", 1.2f, 2.0f,
                 {{"star", {-2.5f, 1.0f, -0.1f}, 1.0f, c_Gold},
                  {"star", {0.0f, 2.0f, -0.1f}, 1.4f, c_Gold},
                  {"star", {2.5f, 1.0f, -0.1f}, 1.0f, c_Gold},
                  {"soft", {0.0f, 1.0f, -0.11f}, 6.0f, c_White}});
}

} // namespace BallFx
