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

class Collider;
class ColliderGrid;

// A setting of a collider's shape: setting it tells the scene's grid of
// colliders that the collider must be placed again.
template <typename T>
class ShapeSetting {
public:
    ShapeSetting(Collider& owner, const T& value) : _owner(owner), _value(value) {}
    ShapeSetting(const ShapeSetting&) = delete;
    ShapeSetting& operator=(const ShapeSetting& other) { return *this = other._value; }
    ShapeSetting& operator=(const T& value);
    operator const T&() const { return _value; }
    const T& Get() const { return _value; }

private:
    Collider& _owner;
    T _value;
};

class Collider : public Component {
public:
    ~Collider() override;
    ShapeSetting<Vec3> center{*this, Vec3(0, 0, 0)};  // local
    // A trigger reports contacts but is not solid: contacts with it are
    // trigger contacts (engine/Contacts.h).
    bool isTrigger = false;
    // Distance along the ray at which a sphere of the radius first touches
    // this collider, if it does within maxDistance.
    virtual std::optional<float> SphereCast(const Ray& ray, float radius, float maxDistance) const = 0;
    virtual ColliderShape WorldShape() const = 0;
    // From its transform, and from its shape settings.
    void ShapeOrPoseChanged();

protected:
    void OnAttached() override;

private:
    friend class ColliderGrid;
    ColliderGrid* _grid = nullptr;
};

template <typename T>
ShapeSetting<T>& ShapeSetting<T>::operator=(const T& value) {
    _value = value;
    _owner.ShapeOrPoseChanged();
    return *this;
}

class SphereCollider : public Collider {
public:
    ShapeSetting<float> radius{*this, 0.5f};
    std::optional<float> SphereCast(const Ray& ray, float castRadius, float maxDistance) const override;
    ColliderShape WorldShape() const override;
};

// A box, oriented with its object. A swept sphere is tested against the box
// grown by the radius on every side, which may report a touch slightly early
// near the box's corners.
class BoxCollider : public Collider {
public:
    ShapeSetting<Vec3> size{*this, Vec3(1, 1, 1)};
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
    // the ray touches within maxDistance; of those at the same distance, the
    // first scene's, and in a scene the first registered. Only the colliders
    // the scene's grid lists near the ray are tested.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                                LayerMask mask = kAllLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers) {
        return SphereCast(ray, 0.0f, maxDistance, mask);
    }
};

}  // namespace engine
