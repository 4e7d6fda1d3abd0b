#include "game/balls/BallBucketTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/AimGuide.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallFx.h"
#include "game/balls/BucketCounterPlace.h"
#include "game/balls/BucketCup.h"
#include "game/balls/BucketLook.h"
#include "game/balls/BucketTrigger.h"
#include "game/balls/CounterOutline.h"

namespace BallBucketTemplate {

namespace {

// Distances in world units from the rim's centre, before the bucket tips: the poured ball
// starts just inside the mouth and slides out past it.
constexpr engine::Vec3 c_BallOutStart{0.0f, -0.3f, 0.0f};
constexpr engine::Vec3 c_BallOutEnd{0.0f, 0.9f, 0.0f};
// The counter's line height until the camera sizes it to the screen (CounterOutline).
constexpr float c_TextHeight = 2.6f;
// Under the balls (which draw at 2): the cup is what they fall into.
constexpr int c_CupOrder = 1;

// A wall's collider; BucketCup draws the cup.
engine::GameObject& Wall(engine::Transform& cup, const char* name, engine::Vec3 position,
                         BallBucket& bucket) {
    engine::GameObject& wall = engine::GameObject::Create(name, &cup);
    wall.GetTransform().SetLocalPosition(position);
    bucket.m_ColliderList.emplace_back(&wall.AddComponent<engine::BoxCollider2D>());
    return wall;
}

} // namespace

engine::Template Make() {
    return engine::Template("BallBucket", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("BallBucket", parent);
        auto& body = root.AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Kinematic);
        auto& bucket = root.AddComponent<BallBucket>();
        bucket.m_Rigidbody = &body;
        bucket.m_FxBallCollected = BallFx::Collected();

        engine::GameObject& n1 = engine::GameObject::Create("N1", &root.GetTransform());
        engine::GameObject& n2 = engine::GameObject::Create("N2", &n1.GetTransform());
        engine::GameObject& n3 = engine::GameObject::Create("N3", &n2.GetTransform());
        bucket.m_N1 = &n1;
        bucket.m_N2 = &n2;
        bucket.m_N3 = &n3;

        // The cup's picture, in world units at the rim's centre; Init sizes it.
        engine::GameObject& look = engine::GameObject::Create("Cup", &n2.GetTransform());
        auto& cupLook = look.AddComponent<BucketCup>();
        cupLook.SetMaterial(BucketLook::Decor());
        cupLook.SetSortingOrder(c_CupOrder);
        cupLook.m_Bucket = &bucket;
        bucket.m_Cup = &cupLook;

        // The colliders in unit size under N3, hanging below the rim: x in [-0.5, 0.5], y in
        // [-1, 0].
        engine::Transform& cup = n3.GetTransform();
        bucket.m_Walls = {&Wall(cup, "WallLeft", {-0.5f, -0.5f, 0.0f}, bucket),
                          &Wall(cup, "WallRight", {0.5f, -0.5f, 0.0f}, bucket),
                          &Wall(cup, "WallBottom", {0.0f, -1.0f, 0.0f}, bucket)};

        // Counts the balls that reach the mouth: the whole cup and a band above the rim, so that
        // a crowd pressing into the funnel is taken as it arrives instead of arching over the
        // mouth and jamming. Off with the other colliders when the bucket pours, so that its own
        // balls are not taken back.
        engine::GameObject& mouth = engine::GameObject::Create("Trigger", &cup);
        mouth.GetTransform().SetLocalPosition({0.0f, -0.25f, 0.0f});
        auto& trigger = mouth.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.92f, 1.1f});
        trigger.SetTrigger(true);
        mouth.AddComponent<BucketTrigger>().m_Bucket = &bucket;
        bucket.m_ColliderList.emplace_back(&trigger);

        engine::GameObject& out1 = engine::GameObject::Create("BallOut1", &n2.GetTransform());
        out1.GetTransform().SetLocalPosition(c_BallOutStart);
        engine::GameObject& out2 = engine::GameObject::Create("BallOut2", &n2.GetTransform());
        out2.GetTransform().SetLocalPosition(c_BallOutEnd);
        bucket.m_PositionBallOut1 = &out1;
        bucket.m_PositionBallOut2 = &out2;

        // The aiming guide hangs from the spout; InclineMe turns it back so it points down, and
        // it reaches down to the next line of obstacles (AimGuide).
        engine::GameObject& aim = engine::GameObject::Create("LigneViseur", &n2.GetTransform());
        aim.GetTransform().SetLocalPosition(c_BallOutEnd);
        engine::GameObject& aimSprite = engine::GameObject::Create("Line", &aim.GetTransform());
        auto& line = aimSprite.AddComponent<engine::SpriteRenderer>();
        line.SetColor({1.0f, 1.0f, 1.0f, AimGuide::c_Opacity});
        line.SetSortingOrder(1);
        engine::GameObject& markObject = engine::GameObject::Create("Mark", &aim.GetTransform());
        auto& mark = markObject.AddComponent<engine::SpriteRenderer>();
        mark.SetSprite(engine::SpriteLibrary::Get("ring"));
        mark.SetColor({1.0f, 1.0f, 1.0f, AimGuide::c_Opacity});
        mark.SetSortingOrder(1);
        auto& guide = aim.AddComponent<AimGuide>();
        guide.m_Line = line;
        guide.m_Mark = mark;
        bucket.m_LigneViseur = &aim;
        bucket.m_SpriteLigneViseur = &line;
        aim.SetActive(false);

        // The counter: its place follows the cup's tilt (BucketCounterPlace), the text pops on
        // a catch.
        engine::GameObject& place = engine::GameObject::Create("Counter", &n1.GetTransform());
        place.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.05f});
        engine::GameObject& count =
            engine::GameObject::Create("TextNbrBalls", &place.GetTransform());
        bucket.m_TextNbrBalls = &CounterOutline::Make(count, c_TextHeight, BucketLook::DecorDark());
        auto& counterPlace = place.AddComponent<BucketCounterPlace>();
        counterPlace.m_Cup = &cupLook;
        counterPlace.m_Text = bucket.m_TextNbrBalls;
        count.SetActive(false);
        return root;
    });
}

} // namespace BallBucketTemplate
