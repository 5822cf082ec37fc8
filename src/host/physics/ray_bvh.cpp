#include "host/physics/ray_bvh.h"

#include <algorithm>

namespace host::physics {

void RayBvh::build(std::vector<Item>& items) {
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
        lo = Vec3::min(lo, items_[i].min);
        hi = Vec3::max(hi, items_[i].max);
        Vec3 c = (items_[i].min + items_[i].max) * 0.5f;
        clo = Vec3::min(clo, c);
        chi = Vec3::max(chi, c);
    }
    nodes_[self].min = lo;
    nodes_[self].max = hi;
    if (count <= 2) {
        nodes_[self].first = first;
        nodes_[self].count = count;
        return;
    }
    Vec3 span = chi - clo;
    int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
    int half = count / 2;
    std::nth_element(items_.begin() + first, items_.begin() + first + half,
                     items_.begin() + first + count, [axis](const Item& a, const Item& b) {
                         return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis];
                     });
    int left = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[self].first = left;
    nodes_[self].count = 0;
    buildInto(left, first, half);
    buildInto(left + 1, first + half, count - half);
}

}  // namespace host::physics
