/*
 * Finds overlaps and ray hits among the enabled 3D colliders by going through them one by one,
 * without a spatial index. Both queries use Place, which turns a collider into a world-space box
 * or sphere at the moment of use, so moves need no reporting. Step tests spheres against trigger
 * boxes and compares the sorted pairs with those of the step before; only new pairs reach the
 * hooks.
 */
#include "engine/physics/Physics3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/SphereCollider3D.h"
#include "engine/physics/TriggerHooks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {

namespace {

float Component(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Distance along the unit `direction` at which a ray from `origin` enters the box, or a
// negative value if it misses it or starts inside.
float EnterBox(Vec3 center, Quat rotation, Vec3 halfSize, Vec3 origin, Vec3 direction) {
    const Quat inverse = rotation.Inverse();
    const Vec3 o = inverse.Rotate(origin - center);
    const Vec3 d = inverse.Rotate(direction);
    // Intersects the spans in which the ray lies between each pair of faces. With half size 1 and
    // a ray from x = -5 along +x, t0 = 4 and t1 = 6, so it enters at 4. From x = 0, t0 = -1, which
    // is negative for a start inside. A box behind the origin gives a negative result too.
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float start = Component(o, axis);
        const float step = Component(d, axis);
        const float half = Component(halfSize, axis);
        // Parallel to these faces: outside them the ray misses, between them the axis sets no
        // limit. Dividing by such a step could give infinities or NaN.
        if (std::abs(step) < 1e-12f) {
            if (std::abs(start) > half) {
                return -1.0f;
            }
            continue;
        }
        float t0 = (-half - start) / step;
        float t1 = (half - start) / step;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) {
            return -1.0f;
        }
    }
    return near;
}

// As EnterBox, for a sphere.
float EnterSphere(Vec3 center, float radius, Vec3 origin, Vec3 direction) {
    const Vec3 m = origin - center;
    // Solves t*t + 2*b*t + c = 0 for the nearer root. Aimed at the centre from 5 units away with
    // radius 1, b = -5, c = 24 and the discriminant is 1, so the ray enters at 5 - 1 = 4. A
    // negative c means a start inside, a positive b a ray leading away.
    const float b = Vec3::Dot(m, direction);
    const float c = Vec3::Dot(m, m) - radius * radius;
    if (c < 0.0f) {
        return -1.0f;
    }
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) {
        return -1.0f;
    }
    return -b - std::sqrt(discriminant);
}

} // namespace

Physics3D::~Physics3D() {
    assert(m_Colliders.empty() &&
           "3D colliders outlived their world: destroy the scenes before the engine");
}

Physics3D::Placed Physics3D::Place(Collider3D& collider) {
    const Transform& transform = collider.GetTransform();
    const Vec3 scale = transform.GetLossyScale();
    // A mirrored object has a negative scale; its sign must not reach the half sizes, since
    // std::clamp in Step needs its low bound below its high one.
    const Vec3 size{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    Placed placed;
    placed.collider = &collider;
    placed.object = &collider.GetGameObject();
    // A centred shape stands at the transform's kept world position, the same value a walk up
    // the parents gives (up to the sign of a zero), without the walk: a ball is placed twice a
    // frame.
    const Vec3 center = collider.GetCenter();
    placed.center = center == Vec3{} ? transform.GetPosition() : transform.TransformPoint(center);
    if (collider.GetShape() == Collider3D::Shape::Box) {
        placed.rotation = transform.GetRotation();
        placed.halfSize = Vec3::Scale(static_cast<BoxCollider3D&>(collider).GetSize(), size) * 0.5f;
    } else {
        // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 at scale (1, 3,
        // 2) becomes 1.5.
        placed.radius = static_cast<SphereCollider3D&>(collider).GetRadius() *
                        std::max({size.x, size.y, size.z});
    }
    return placed;
}

bool Physics3D::Before(const Overlap& a, const Overlap& b) {
    // std::less orders unrelated pointers reliably, which a plain < need not do. The sort and the
    // binary search in Step must share this order.
    const std::less<const Collider3D*> less;
    return a.box != b.box ? less(a.box, b.box) : less(a.sphere, b.sphere);
}

bool Physics3D::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                        RaycastHit3D& hit) const {
    const float length = ray.direction.Length();
    if (length <= 0.0f) {
        return false;
    }
    const Vec3 direction = ray.direction * (1.0f / length);
    float nearest = maxDistance;
    Collider3D* found = nullptr;
    for (Collider3D* collider : m_Colliders) {
        if (!((layerMask >> collider->GetGameObject().GetLayer()) & 1u)) {
            continue;
        }
        const Placed placed = Place(*collider);
        const float distance =
            collider->GetShape() == Collider3D::Shape::Box
                ? EnterBox(placed.center, placed.rotation, placed.halfSize, ray.origin, direction)
                : EnterSphere(placed.center, placed.radius, ray.origin, direction);
        // Misses are negative and drop out here. A hit at exactly maxDistance counts, and on a tie
        // the later collider in the list wins.
        if (distance >= 0.0f && distance <= nearest) {
            nearest = distance;
            found = collider;
        }
    }
    if (!found) {
        return false;
    }
    hit.collider = found;
    hit.distance = nearest;
    hit.point = ray.origin + direction * nearest;
    return true;
}

void Physics3D::Step() {
    m_Boxes.clear();
    m_Spheres.clear();
    for (std::size_t i = 0; i < m_Colliders.size(); ++i) {
        PrefetchAhead(m_Colliders, i);
        Collider3D* collider = m_Colliders[i];
        if (collider->IsBeingDestroyed()) {
            continue;
        }
        // Spheres are tested whether or not they are triggers, boxes only if they are. A box that
        // stops being a trigger loses its overlaps and can be entered anew later.
        if (collider->GetShape() == Collider3D::Shape::Sphere) {
            m_Spheres.push_back(Place(*collider));
        } else if (collider->IsTrigger()) {
            m_Boxes.push_back(Place(*collider));
        }
    }

    m_Current.clear();
    for (const Placed& box : m_Boxes) {
        const Quat inverse = box.rotation.Inverse();
        for (const Placed& sphere : m_Spheres) {
            if (box.object == sphere.object) {
                continue;
            }
            // The sphere's centre in the box's frame, against the nearest point of the box.
            const Vec3 p = inverse.Rotate(sphere.center - box.center);
            // For half size 1 and p = (3, 0, 0) the nearest point is (1, 0, 0) and the gap 2, so a
            // sphere of radius 2 just touches and counts. A centre inside the box has gap 0.
            const Vec3 nearest{std::clamp(p.x, -box.halfSize.x, box.halfSize.x),
                               std::clamp(p.y, -box.halfSize.y, box.halfSize.y),
                               std::clamp(p.z, -box.halfSize.z, box.halfSize.z)};
            const Vec3 gap = p - nearest;
            if (Vec3::Dot(gap, gap) <= sphere.radius * sphere.radius) {
                m_Current.push_back({box.collider, sphere.collider});
            }
        }
    }
    std::sort(m_Current.begin(), m_Current.end(), Before);
    for (const Overlap& overlap : m_Current) {
        if (!std::binary_search(m_Overlaps.begin(), m_Overlaps.end(), overlap, Before)) {
            m_Entered.emplace_back(overlap.box, overlap.sphere);
        }
    }
    // Swapped before the hooks run, so that Remove, called from one, erases from the pairs the
    // next step compares with.
    m_Overlaps.swap(m_Current);

    // Hooks may enable, disable or destroy colliders; the list above is not used meanwhile.
    for (const auto& [box, sphere] : m_Entered) {
        Notify(box, sphere);
        Notify(sphere, box);
    }
    m_Entered.clear();
}

void Physics3D::Notify(Handle<Collider3D> self, Handle<Collider3D> other) {
    detail::NotifyTrigger(self, other, [](Behaviour& behaviour, Collider3D& entered) {
        behaviour.OnTriggerEntered3D(entered);
    });
}

void Physics3D::Add(Collider3D& collider) {
    collider.m_Index = m_Colliders.size();
    m_Colliders.push_back(&collider);
}

void Physics3D::Remove(Collider3D& collider) {
    assert(m_Colliders[collider.m_Index] == &collider);
    // The last collider fills the gap and takes over its index. Erasing below keeps the order of
    // m_Overlaps, which the binary search in Step relies on.
    m_Colliders.back()->m_Index = collider.m_Index;
    m_Colliders[collider.m_Index] = m_Colliders.back();
    m_Colliders.pop_back();
    // Its overlaps end now, so that it enters again if it comes back.
    std::erase_if(m_Overlaps, [&collider](const Overlap& overlap) {
        return overlap.box == &collider || overlap.sphere == &collider;
    });
}

} // namespace engine
