#pragma once
// A scene's colliders by where they are: each is listed in the cells of a
// uniform grid that its bounds (grown by a pad) cover, so a cast reads only the
// cells its ray crosses instead of every collider in the scene. The grid holds
// no answer of its own: it names the colliders a cast may touch, and the cast
// tests those as it would test all of them.
//
// A collider whose world pose or shape changes is put back in its cells at the
// next cast, read from its transform then (the transform reports the change).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

class Collider;
struct Ray;

class ColliderGrid {
public:
    ColliderGrid() = default;
    ColliderGrid(const ColliderGrid&) = delete;
    ColliderGrid& operator=(const ColliderGrid&) = delete;
    ~ColliderGrid();  // its colliders forget it

    void Add(Collider& c);
    void Remove(Collider& c);
    void Changed(Collider& c);  // its pose or shape

    // Every collider that a sphere of the radius moved along the ray within
    // maxDistance may touch (and others), each once, in no set order. False
    // when the grid cannot bound the cast (too wide for the pad, a ray that is
    // not of unit length, not finite): the caller then tests every collider.
    bool Candidates(const Ray& ray, float radius, float maxDistance, std::vector<Collider*>& out);

private:
    struct CellBox {
        std::int32_t lo[3], hi[3];
    };
    struct Entry {
        CellBox cells{};
        bool placed = false;
        bool pending = false;
        bool everywhere = false;  // too large or too far out for cells: always a candidate
    };
    void Place(Collider& c, Entry& e);
    void Unplace(Collider& c, Entry& e);
    void PlacePending();

    std::unordered_map<Collider*, Entry> _entries;
    std::unordered_map<std::uint64_t, std::vector<Collider*>> _cells;
    std::vector<Collider*> _everywhere;
    std::vector<Collider*> _pending;  // may name colliders since removed: looked up before use
    Vec3 _boundsMin{0, 0, 0}, _boundsMax{0, 0, 0};  // world box of every placed collider's padded bounds
    bool _hasBounds = false;
};

}  // namespace engine
