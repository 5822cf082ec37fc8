/*
 * Builds the tree of boxes that ray and overlap queries search, as a flat node array over a
 * reordered item array. Starting at node 0, each call bounds its range of items, then keeps it as
 * a leaf or splits it in two and recurses. Nodes refer to items by position, so the item order
 * must not change after a build.
 */
#include "host/physics/ray_bvh.h"

#include <algorithm>

namespace host::physics {
namespace {

// Vec3::min and max without a library call for each component: fmin's and fmax's answers,
// a NaN giving way to the other value (a zero's sign aside, which no box test can tell).
inline float lower(float a, float b) {
    return b < a || a != a ? b : a;
}
inline float upper(float a, float b) {
    return b > a || a != a ? b : a;
}
inline Vec3 lower(Vec3 a, Vec3 b) {
    return {lower(a.x, b.x), lower(a.y, b.y), lower(a.z, b.z)};
}
inline Vec3 upper(Vec3 a, Vec3 b) {
    return {upper(a.x, b.x), upper(a.y, b.y), upper(a.z, b.z)};
}

}  // namespace

void RayBvh::build(std::vector<Item>& items) {
    // The caller gets the previous build's items back, whose storage it can clear and refill.
    items_.swap(items);
    nodes_.clear();
    if (items_.empty()) return;
    nodes_.reserve(items_.size() * 2);
    nodes_.push_back({});
    buildInto(0, 0, static_cast<int>(items_.size()));
}

void RayBvh::buildInto(int self, int first, int count) {
    Vec3 lo = items_[first].min, hi = items_[first].max;
    Vec3 clo = (lo + hi) * 0.5f, chi = clo;
    for (int i = first; i < first + count; ++i) {
        lo = lower(lo, items_[i].min);
        hi = upper(hi, items_[i].max);
        Vec3 c = (items_[i].min + items_[i].max) * 0.5f;
        clo = lower(clo, c);
        chi = upper(chi, c);
    }
    nodes_[self].min = lo;
    nodes_[self].max = hi;
    // In a leaf, first indexes items_; in an inner node, marked by count 0, it indexes the left
    // child.
    if (count <= 2) {
        nodes_[self].first = first;
        nodes_[self].count = count;
        return;
    }
    Vec3 span = chi - clo;
    int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
    // Halving by count keeps both sides non-empty even when all centres coincide: 5 items split
    // into 2 and 3.
    int half = count / 2;
    std::nth_element(items_.begin() + first, items_.begin() + first + half,
                     items_.begin() + first + count, [axis](const Item& a, const Item& b) {
                         return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis];
                     });
    // Both children are added before recursing, so the right one is at left + 1.
    int left = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[self].first = left;
    nodes_[self].count = 0;
    buildInto(left, first, half);
    buildInto(left + 1, first + half, count - half);
}

}  // namespace host::physics
