/*
 * Answers two kinds of question about colliders: whether two world-space shapes overlap, and how
 * far a moving sphere travels before it first touches one. Shapes and casts are worked out from
 * the transform at each call, so nothing is cached here. A collider registers with its scene when
 * attached and passes later changes to its grid. Physics::SphereCast asks each scene's grid for
 * candidates, runs their own SphereCast and keeps the nearest hit.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ColliderGrid.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Collider::OnAttached() {
    transform().ReportsToColliders();
    scene().Register(this);
}

// The sphere or box part is already destroyed here, so a virtual call such as WorldShape made
// during Remove could no longer reach it.
Collider::~Collider() {
    if (_grid) _grid->Remove(*this);
}

// Does nothing while _grid is null, so settings can change before the collider is in a grid.
void Collider::ShapeOrPoseChanged() {
    if (_grid) _grid->Changed(*this);
}

// A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
// -3, 2) becomes 1.5.
ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.LossyScale());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = t.TransformPoint(center);
    shape.radius = radius * std::max({s.x, s.y, s.z});
    return shape;
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = t.TransformPoint(center);
    // The absolute scale keeps mirrored objects from giving negative half sizes, which would break
    // the clamp in SphereBox and the sums in BoxBox.
    shape.half = 0.5f * size.Get() * glm::abs(t.LossyScale());
    shape.rotation = t.Rotation();
    return shape;
}

namespace {

// Works in the box's own axes, where the nearest box point is a clamp. With half sizes of 1, a
// sphere at local (3, 0, 0) has nearest point (1, 0, 0); the squared distance 4 is not below 2 *
// 2, so radius 2 only touches.
bool SphereBox(const ColliderShape& sphere, const ColliderShape& box) {
    const Vec3 local = glm::inverse(box.rotation) * (sphere.center - box.center);
    const Vec3 nearest = glm::clamp(local, -box.half, box.half);
    const Vec3 d = local - nearest;
    return glm::dot(d, d) < sphere.radius * sphere.radius;
}

// Separating axes: the 3 + 3 face normals and their 9 cross products.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Mat3 ra = glm::mat3_cast(a.rotation);
    const Mat3 rb = glm::mat3_cast(b.rotation);
    const Vec3 t = b.center - a.center;
    // The axis need not have unit length, because both sides of the comparison grow with it.
    auto separated = [&](const Vec3& axis) {
        const float len2 = glm::dot(axis, axis);
        // A near-zero axis would compare 0 >= 0 and wrongly report a gap.
        if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += a.half[i] * std::fabs(glm::dot(ra[i], axis));
            pb += b.half[i] * std::fabs(glm::dot(rb[i], axis));
        }
        // Half sizes of 0.5 with centres 1 apart give 1 >= 0.5 + 0.5, so touching boxes count as
        // separated.
        return std::fabs(glm::dot(t, axis)) >= pa + pb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(ra[i]) || separated(rb[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(ra[i], rb[j]))) return false;
    return true;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        const Vec3 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) < r * r;
    }
    if (a.kind == K::Sphere) return SphereBox(a, b);
    // SphereBox takes the sphere first; overlap is symmetric, so the swap does not change the
    // answer.
    if (b.kind == K::Sphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

// Solves for the point where the ray meets a sphere grown by castRadius; the direction must have
// unit length. From the origin along +x to a centre at (5, 0, 0) with r = 1: b = -5, cc = 24, disc
// = 1, so the distance is 4.
std::optional<float> SphereCollider::SphereCast(const Ray& ray, float castRadius, float maxDistance) const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.LossyScale());
    const float r = radius * std::max({s.x, s.y, s.z}) + castRadius;
    const Vec3 c = t.TransformPoint(center);
    const Vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) return 0.0f;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    const float d = -b - std::sqrt(disc);
    // A negative distance means the sphere lies behind the start.
    if (d < 0 || d > maxDistance) return std::nullopt;
    return d;
}

// Turns the ray into the box's axes, which keeps distances, and narrows [tMin, tMax] by each pair
// of faces. With o.x = -5, d.x = 1 and half.x = 1, the x faces allow 4 to 6. Starting tMin at 0
// makes a cast from inside return 0 and rejects boxes behind.
std::optional<float> BoxCollider::SphereCast(const Ray& ray, float castRadius, float maxDistance) const {
    const Transform& t = transform();
    const Quat inv = glm::inverse(t.Rotation());
    const Vec3 scale = glm::abs(t.LossyScale());
    const Vec3 c = t.TransformPoint(center);
    const Vec3 o = inv * (ray.origin - c);
    const Vec3 d = inv * ray.direction;
    const Vec3 half = 0.5f * size.Get() * scale + Vec3(castRadius);
    float tMin = 0.0f, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-8f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    if (!Engine::HasCurrent()) return std::nullopt;
    std::optional<RaycastHit> best;
    std::vector<Collider*> near;
    for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
        // The nearest of the scene's colliders in the order given; `tied` when
        // another is as near, whose place in the scene's order then decides.
        Collider* nearest = nullptr;
        float nearestDistance = 0;
        bool tied = false;
        auto test = [&](Collider* c) {
            if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) return;
            if ((LayerBit(c->gameObject().Layer()) & mask) == 0) return;
            const auto d = c->SphereCast(ray, radius, maxDistance);
            if (!d) return;
            if (!nearest || *d < nearestDistance) nearest = c, nearestDistance = *d, tied = false;
            else if (*d == nearestDistance) tied = true;
        };
        if (scene->Grid().Candidates(ray, radius, maxDistance, near)) {
            for (Collider* c : near) test(c);
            if (tied) {
                // Clearing nearest makes the first hit of the second pass count again; the strict
                // comparison then keeps the earliest in the scene's order.
                nearest = nullptr;
                for (Collider* c : scene->Colliders()) test(c);
            }
        } else {
            for (Collider* c : scene->Colliders()) test(c);
        }
        // The strict comparison leaves an equal distance with the earlier scene.
        if (nearest && (!best || nearestDistance < best->distance))
            best = RaycastHit{nearest, nearestDistance, ray.At(nearestDistance)};
    }
    return best;
}

}  // namespace engine
