#pragma once
// Colliders on layers and the queries against them. A layer mask has bit n
// set for layer n.
#include <cstdint>
#include <optional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
// Layers are 0 to 31; any other number is on no layer.
inline constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// A collider's volume in world space, for the contact tests.
struct ColliderShape {
    enum class Kind { Sphere, Box } kind = Kind::Sphere;
    Vec3 center{0, 0, 0};
    float radius = 0;            // sphere
    Vec3 half{0, 0, 0};          // box half sizes along its own axes
    Quat rotation{1, 0, 0, 0};   // box
    float BoundingRadius() const { return kind == Kind::Sphere ? radius : glm::length(half); }
};

// True when the two volumes overlap (touching counts as apart).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

class Collider : public Component {
public:
    Vec3 center{0, 0, 0};  // local
    // A trigger reports contacts but is not solid: contacts with it are
    // trigger contacts (engine/Contacts.h).
    bool isTrigger = false;
    // Distance along the ray at which a sphere of the radius first touches
    // this collider, if it does within maxDistance.
    virtual std::optional<float> SphereCast(const Ray& ray, float radius, float maxDistance) const = 0;
    virtual ColliderShape WorldShape() const = 0;

protected:
    void OnAttached() override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    std::optional<float> SphereCast(const Ray& ray, float castRadius, float maxDistance) const override;
    ColliderShape WorldShape() const override;
};

// A box, oriented with its object. A swept sphere is tested against the box
// grown by the radius on every side, which may report a touch slightly early
// near the box's corners.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    std::optional<float> SphereCast(const Ray& ray, float castRadius, float maxDistance) const override;
    ColliderShape WorldShape() const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point{0, 0, 0};
};

class Physics {
public:
    // The nearest collider on a layer of the mask that a sphere moved along
    // the ray touches within maxDistance.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                                LayerMask mask = kAllLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers) {
        return SphereCast(ray, 0.0f, maxDistance, mask);
    }
};

}  // namespace engine
