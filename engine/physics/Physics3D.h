#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider3D;
class GameObject;

// Where a ray met a 3D collider.
struct RaycastHit3D {
    Vec3 point;
    float distance = 0.0f;
    // Valid until the end of the frame (keep a Handle to hold on to it).
    Collider3D* collider = nullptr;
};

// The 3D volumes of the loaded scenes (BoxCollider3D, SphereCollider3D): trigger overlaps and
// ray queries, no simulation.
//
// The engine owns the one instance (Engine::GetPhysics3D) and steps it after each 2D step:
// every sphere collider that starts overlapping a box trigger makes both objects hear
// OnTriggerEntered3D, once per overlap start (an overlap that ends and starts again calls
// again). Layers play no part in overlaps. Boxes turn with their objects; spheres stay round
// (their radius scales by the largest axis of the world scale).
class Physics3D {
public:
    static constexpr std::uint32_t c_AllLayers = ~std::uint32_t{0};

    Physics3D() = default;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;
    ~Physics3D();

    // The nearest collider (trigger or not) on a layer of `layerMask` (bit n: layer n) that the
    // ray enters within `maxDistance` world units; fills `hit` and answers true if there is
    // one. A collider that contains the ray's origin is not hit. A zero direction hits nothing.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                 RaycastHit3D& hit) const;

    // Finds the overlaps that began and calls their hooks; the engine's frame calls it.
    void Step();

private:
    friend class Collider3D;

    // A collider where it is in the world: a box (centre, rotation, half sizes) or a sphere
    // (centre, radius).
    struct Placed {
        Collider3D* collider = nullptr;
        // The collider's object, kept so that pairing boxes with spheres reads no collider.
        const GameObject* object = nullptr;
        Vec3 center;
        Quat rotation;
        Vec3 halfSize;
        float radius = 0.0f;
    };
    struct Overlap {
        Collider3D* box;
        Collider3D* sphere;
    };
    static Placed Place(Collider3D& collider);
    static bool Before(const Overlap& a, const Overlap& b);

    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);
    void Notify(Handle<Collider3D> self, Handle<Collider3D> other);

    std::vector<Collider3D*> m_Colliders;
    // Overlaps of the last step and of this one, each sorted (Before).
    std::vector<Overlap> m_Overlaps;
    std::vector<Overlap> m_Current;
    // This step's box triggers and spheres.
    std::vector<Placed> m_Boxes;
    std::vector<Placed> m_Spheres;
    std::vector<std::pair<Handle<Collider3D>, Handle<Collider3D>>> m_Entered;
};

} // namespace engine
