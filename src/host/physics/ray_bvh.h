// A bounding-volume hierarchy over world-space boxes, for ray queries. Rebuilt whole when
// the colliders move (a furnished room has tens of them, so a rebuild costs microseconds);
// traversal visits the nearer child first and prunes by the nearest hit so far.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/math.h"

namespace host::physics {

class RayBvh {
public:
    struct Item {
        Vec3 min, max;  // world-space bounds
        int id;         // caller's index
    };

    // Takes the items, handing the previous build's storage back in items, so a caller that
    // rebuilds every frame with the same number of colliders allocates nothing.
    void build(std::vector<Item>& items);

    // Calls test(id, maxDistance) for each item whose bounds the ray meets within the
    // current limit; test returns the distance of its hit, or a negative value on a miss,
    // and a hit shortens the limit. origin: world point; dir: unit direction.
    template <class Test>
    void raycast(Vec3 origin, Vec3 dir, float maxDistance, Test&& test) const;
    // Calls visit(id) for each item whose bounds overlap the box [lo, hi].
    template <class Visit>
    void overlap(Vec3 lo, Vec3 hi, Visit&& visit) const;

private:
    struct Node {
        Vec3 min, max;
        int first;  // leaf: first item; inner: left child (right is left + 1)
        int count;  // items in a leaf; 0 for an inner node
    };
    void buildInto(int node, int first, int count);
    static bool slab(const Node& n, Vec3 o, Vec3 inv, float limit, float& tEnter);

    std::vector<Node> nodes_;
    std::vector<Item> items_;
};

// The slab test over the axes 0, step, 2 * step, ... below 3 (step 2: x and z only).
template <int Step>
inline bool rayMeetsSlabs(Vec3 lo, Vec3 hi, Vec3 o, Vec3 inv, float limit, float& tEnter) {
    float t0 = 0, t1 = limit;
    for (int i = 0; i < 3; i += Step) {
        float a = (lo[i] - o[i]) * inv[i], b = (hi[i] - o[i]) * inv[i];
        if (a > b) std::swap(a, b);
        // NaN from 0 * inf (origin on a slab plane, ray parallel) keeps the old bound.
        t0 = a > t0 ? a : t0;
        t1 = b < t1 ? b : t1;
    }
    tEnter = t0;
    return t0 <= t1;
}

// Whether the ray o + t d, 0 <= t <= limit, meets the box [lo, hi]; inv is 1 / d per axis.
// tEnter: where it enters (0 when it starts inside).
inline bool rayMeetsBox(Vec3 lo, Vec3 hi, Vec3 o, Vec3 inv, float limit, float& tEnter) {
    return rayMeetsSlabs<1>(lo, hi, o, inv, limit, tEnter);
}

// rayMeetsBox for a ray with no y (d.y == 0) and a box spanning the origin's height, whose y
// slab then moves neither end: the x and z slabs alone, with the same answer.
inline bool rayMeetsFlatBox(Vec3 lo, Vec3 hi, Vec3 o, Vec3 inv, float limit, float& tEnter) {
    return rayMeetsSlabs<2>(lo, hi, o, inv, limit, tEnter);
}

inline bool RayBvh::slab(const Node& n, Vec3 o, Vec3 inv, float limit, float& tEnter) {
    return rayMeetsBox(n.min, n.max, o, inv, limit, tEnter);
}

template <class Test>
void RayBvh::raycast(Vec3 origin, Vec3 dir, float maxDistance, Test&& test) const {
    if (nodes_.empty()) return;
    Vec3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
    float limit = maxDistance;
    int stack[64];
    int top = 0;
    float t;
    if (!slab(nodes_[0], origin, inv, limit, t)) return;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (n.count > 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Item& it = items_[i];
                Node leaf{it.min, it.max, 0, 0};
                if (!slab(leaf, origin, inv, limit, t)) continue;
                float d = test(it.id, limit);
                if (d >= 0 && d < limit) limit = d;
            }
            continue;
        }
        float ta, tb;
        bool ha = slab(nodes_[n.first], origin, inv, limit, ta);
        bool hb = slab(nodes_[n.first + 1], origin, inv, limit, tb);
        if (ha && hb) {
            // Push the farther one first so the nearer is visited first.
            if (ta <= tb) {
                stack[top++] = n.first + 1;
                stack[top++] = n.first;
            } else {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        } else if (ha) {
            stack[top++] = n.first;
        } else if (hb) {
            stack[top++] = n.first + 1;
        }
    }
}

template <class Visit>
void RayBvh::overlap(Vec3 lo, Vec3 hi, Visit&& visit) const {
    if (nodes_.empty()) return;
    auto meets = [&](Vec3 a, Vec3 b) {
        return a.x <= hi.x && b.x >= lo.x && a.y <= hi.y && b.y >= lo.y && a.z <= hi.z &&
               b.z >= lo.z;
    };
    // Children are tested before they are pushed, so the stack holds only nodes that meet
    // the box; a leaf of one item has that item's bounds.
    if (!meets(nodes_[0].min, nodes_[0].max)) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (n.count == 1) {
            visit(items_[n.first].id);
            continue;
        }
        if (n.count > 0) {
            for (int i = n.first; i < n.first + n.count; ++i)
                if (meets(items_[i].min, items_[i].max)) visit(items_[i].id);
            continue;
        }
        const Node& l = nodes_[n.first];
        const Node& r = nodes_[n.first + 1];
        const bool inLeft = meets(l.min, l.max);
        if (meets(r.min, r.max)) stack[top++] = n.first + 1;
        if (inLeft) stack[top++] = n.first;
    }
}

}  // namespace host::physics
