#include "engine/ColliderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

namespace {

// About an indicator's size: a collider covers one to eight cells.
constexpr float kCellSize = 2.0f;
// A ray is read at points at most kStep apart; a collider is listed in every
// cell its bounds grown by kPad reach. A point of the ray where a cast of
// radius r touches the collider lies within (bounds + r·√3) of it (√3 for a
// box's corner), and within kStep/2 of a read point, so the read point's cell
// lists it while r·√3 + kStep/2 + kSlack <= kPad.
constexpr float kStep = 0.25f;
constexpr float kPad = 0.6f;
constexpr float kSlack = 0.05f;  // float rounding of the poses, the ray and the casts
constexpr float kMaxCastReach = kPad - kStep / 2 - kSlack;
constexpr std::int32_t kIndexLimit = 1 << 20;  // 21 bits an axis in a cell's key
constexpr std::int64_t kMaxCellsPerCollider = 64;
constexpr std::int64_t kMaxReads = 1 << 16;

std::uint64_t CellKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    auto bits = [](std::int32_t v) { return static_cast<std::uint64_t>(v + kIndexLimit) & 0x1fffff; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

bool CellIndex(float v, std::int32_t& out) {
    const float i = std::floor(v / kCellSize);
    if (!(i > -kIndexLimit && i < kIndexLimit - 1)) return false;  // also NaN
    out = static_cast<std::int32_t>(i);
    return true;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

ColliderGrid::~ColliderGrid() {
    for (auto& [c, e] : _entries) c->_grid = nullptr;
}

void ColliderGrid::Add(Collider& c) {
    if (c._grid) c._grid->Remove(c);
    c._grid = this;
    _entries[&c] = Entry{};
    Changed(c);
}

void ColliderGrid::Remove(Collider& c) {
    const auto it = _entries.find(&c);
    if (it == _entries.end()) return;
    Unplace(c, it->second);
    _entries.erase(it);
    c._grid = nullptr;
    if (_entries.empty()) {
        _pending.clear();
        _hasBounds = false;
    }
}

void ColliderGrid::Changed(Collider& c) {
    const auto it = _entries.find(&c);
    if (it == _entries.end() || it->second.pending) return;
    Unplace(c, it->second);
    it->second.pending = true;
    _pending.push_back(&c);
}

void ColliderGrid::Unplace(Collider& c, Entry& e) {
    if (e.everywhere) {
        std::erase(_everywhere, &c);
    } else if (e.placed) {
        for (std::int32_t x = e.cells.lo[0]; x <= e.cells.hi[0]; ++x)
            for (std::int32_t y = e.cells.lo[1]; y <= e.cells.hi[1]; ++y)
                for (std::int32_t z = e.cells.lo[2]; z <= e.cells.hi[2]; ++z) {
                    const auto cell = _cells.find(CellKey(x, y, z));
                    if (cell == _cells.end()) continue;
                    auto& list = cell->second;
                    const auto at = std::find(list.begin(), list.end(), &c);
                    if (at != list.end()) {
                        *at = list.back();
                        list.pop_back();
                    }
                    if (list.empty()) _cells.erase(cell);
                }
    }
    e.placed = e.everywhere = false;
}

void ColliderGrid::Place(Collider& c, Entry& e) {
    const ColliderShape shape = c.WorldShape();
    // Reading the world matrix marks the pose read: its next change is reported.
    (void)c.transform().LocalToWorld();
    const float reach = shape.BoundingRadius() + kPad;
    const Vec3 lo = shape.center - Vec3(reach), hi = shape.center + Vec3(reach);
    CellBox box{};
    bool fits = Finite(lo) && Finite(hi);
    std::int64_t count = 1;
    for (int i = 0; fits && i < 3; ++i) {
        fits = CellIndex(lo[i], box.lo[i]) && CellIndex(hi[i], box.hi[i]);
        if (fits) count *= std::int64_t{box.hi[i]} - box.lo[i] + 1;
    }
    e.placed = true;
    if (!fits || count > kMaxCellsPerCollider) {
        e.everywhere = true;
        _everywhere.push_back(&c);
        return;
    }
    e.cells = box;
    for (std::int32_t x = box.lo[0]; x <= box.hi[0]; ++x)
        for (std::int32_t y = box.lo[1]; y <= box.hi[1]; ++y)
            for (std::int32_t z = box.lo[2]; z <= box.hi[2]; ++z) _cells[CellKey(x, y, z)].push_back(&c);
    _boundsMin = _hasBounds ? glm::min(_boundsMin, lo) : lo;
    _boundsMax = _hasBounds ? glm::max(_boundsMax, hi) : hi;
    _hasBounds = true;
}

void ColliderGrid::PlacePending() {
    for (Collider* c : _pending) {
        const auto it = _entries.find(c);
        if (it == _entries.end() || !it->second.pending) continue;
        it->second.pending = false;
        Place(*c, it->second);
    }
    _pending.clear();
}

bool ColliderGrid::Candidates(const Ray& ray, float radius, float maxDistance, std::vector<Collider*>& out) {
    out.clear();
    const float length = glm::length(ray.direction);
    if (!(radius >= 0 && radius * std::sqrt(3.0f) <= kMaxCastReach)) return false;
    if (!(length > 0.999f && length < 1.001f) || !Finite(ray.origin) || !std::isfinite(maxDistance)) return false;
    PlacePending();
    out = _everywhere;
    if (!_hasBounds || maxDistance < 0) return true;
    // The part of the ray inside the box of all listed colliders.
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = _boundsMin[i] - kSlack, hi = _boundsMax[i] + kSlack;
        const float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-8f) {
            if (o < lo || o > hi) return true;
            continue;
        }
        float a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return true;
    }
    const float span = t1 - t0;
    const std::int64_t steps = static_cast<std::int64_t>(std::ceil(span / kStep));
    if (steps > kMaxReads) return false;
    std::uint64_t lastKey = 0;
    bool haveLast = false;
    for (std::int64_t k = 0; k <= steps; ++k) {
        const float t = steps == 0 ? t0 : t0 + span * static_cast<float>(k) / static_cast<float>(steps);
        const Vec3 p = ray.At(t);
        std::int32_t x, y, z;
        if (!CellIndex(p.x, x) || !CellIndex(p.y, y) || !CellIndex(p.z, z)) continue;
        const std::uint64_t key = CellKey(x, y, z);
        if (haveLast && key == lastKey) continue;
        lastKey = key, haveLast = true;
        const auto cell = _cells.find(key);
        if (cell != _cells.end()) out.insert(out.end(), cell->second.begin(), cell->second.end());
    }
    // Each once, in the order found: by where they are along the ray, not by address.
    std::vector<std::pair<Collider*, size_t>> byAddress(out.size());
    for (size_t i = 0; i < out.size(); ++i) byAddress[i] = {out[i], i};
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<bool> repeat(out.size(), false);
    for (size_t i = 1; i < byAddress.size(); ++i)
        if (byAddress[i].first == byAddress[i - 1].first) repeat[byAddress[i].second] = true;
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (!repeat[i]) out[kept++] = out[i];
    out.resize(kept);
    return true;
}

}  // namespace engine
