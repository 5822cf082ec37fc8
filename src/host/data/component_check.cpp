/*
 * Checks built objects against the rules in their class descriptions and collects the problems
 * found. checkBuiltObjects walks each root's tree depth first, parents before children, and one
 * ComponentCheck carries the current object through it so that errors name the right path. Each
 * registered component passes three stages: scaled ranges, field checks, then class checks. A
 * standard exception thrown by a field or class check becomes an error, and the walk goes on.
 */
#include "host/data/component_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "host/core/component.h"
#include "host/core/transform.h"

namespace host::data {

namespace {

// The numbers a numeric field holds: one, or a vector's.
std::vector<float> numbersOf(const FieldDesc& f, const void* address) {
    switch (f.type->kind) {
        case FieldKind::Int:
            return {float(*static_cast<const int*>(address))};
        case FieldKind::Float:
            return {*static_cast<const float*>(address)};
        case FieldKind::Vec2: {
            auto v = *static_cast<const Vec2*>(address);
            return {v.x, v.y};
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<const Vec3*>(address);
            return {v.x, v.y, v.z};
        }
        case FieldKind::Vec4: {
            auto v = *static_cast<const Vec4*>(address);
            return {v.x, v.y, v.z, v.w};
        }
        default:
            // Kinds without numbers give an empty list, which passes the range test below.
            return {};
    }
}

std::string listed(const std::vector<float>& numbers) {
    if (numbers.size() == 1) return fmt::format("{}", numbers[0]);
    return fmt::format("[{}]", fmt::join(numbers, ","));
}

// One line a component at most: its first size that the scale takes past its range.
void checkScaledFields(const Component& c, const ClassDesc& cls, float scale,
                       ComponentCheck& check) {
    for (const ClassDesc* d = &cls; d; d = d->base) {
        for (const FieldDesc& f : d->fields) {
            if (!f.scaledByTransform || !f.range) continue;
            void* self = d->selfOfComponent(const_cast<Component*>(&c));
            if (!self) continue;
            const std::vector<float> numbers = numbersOf(f, f.address(self));
            // Every number must fit, sign ignored: with scale 2 and a maximum of 10, -3 passes as
            // 6 but 6 fails as 12. The product is taken in double so that two large floats cannot
            // overflow, and a NaN fails the comparison.
            const bool fits = std::all_of(numbers.begin(), numbers.end(), [&](float n) {
                const double scaled = std::fabs(n) * double(scale);
                return scaled <= f.range->max || (f.range->orZero && n == 0);
            });
            if (fits) continue;
            check.error(cls.name + "." + f.name,
                        fmt::format("{} times the object's scale of {} is more than {}, the "
                                    "most it may be",
                                    listed(numbers), scale, f.range->max));
            return;
        }
    }
}

// Each field's own check (FieldDesc::check), in declaration order, base class first.
void checkFieldsAgainstObject(const Component& c, const ClassDesc& cls, ComponentCheck& check) {
    std::vector<const ClassDesc*> chain;
    // Inserting at the front turns the derived-to-base walk into base-first order.
    for (const ClassDesc* d = &cls; d; d = d->base) chain.insert(chain.begin(), d);
    for (const ClassDesc* d : chain) {
        void* self = d->selfOfComponent(const_cast<Component*>(&c));
        if (!self) continue;
        for (const FieldDesc& f : d->fields) {
            if (!f.check) continue;
            const std::string where = cls.name + "." + f.name;
            // Caught per field, so one failing check does not keep the remaining fields from being
            // checked.
            try {
                f.check(c, f, f.address(self), where, check);
            } catch (const std::exception& e) {
                check.error(where, e.what());
            }
        }
    }
}

void checkObject(const Registry& registry, const GameObject& o, const GameObject& root,
                 ComponentCheck& check) {
    check.setObject(o);
    // Measured once per object, as all its components share the same transform.
    const float scale = largestScaleInFile(o, root);
    for (const auto& c : o.components()) {
        const ClassDesc* cls = registry.classOf(*c);
        // Components whose class the registry does not know are skipped, but the object's children
        // are still visited.
        if (!cls) continue;
        checkScaledFields(*c, *cls, scale, check);
        checkFieldsAgainstObject(*c, *cls, check);
        for (const ClassDesc* d = cls; d; d = d->base) {
            if (!d->check) continue;
            try {
                d->check(*c, check);
            } catch (const std::exception& e) {
                check.error(cls->name, e.what());
            }
        }
    }
    for (const Transform* child : o.transform().children())
        checkObject(registry, child->gameObject(), root, check);
}

}  // namespace

void ComponentCheck::error(std::string_view where, std::string_view message) {
    // Until an object is set, errors are placed at the first root, or at an empty path if there
    // are no roots.
    const std::string at = object_ ? object_->path() : roots_.empty() ? "" : roots_.front()->path();
    errors_.add({file_, at}, where, message);
}

// The walk ends at the first of the file's roots it meets, that root's own flag included, so an
// inactive ancestor above it has no effect. An object under none of the roots is judged by its
// whole parent chain.
bool ComponentCheck::activeInFile(const GameObject& o) const {
    for (const GameObject* at = &o; at;
         at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        if (!at->activeSelf()) return false;
        if (std::find(roots_.begin(), roots_.end(), at) != roots_.end()) return true;
    }
    return true;
}

// Multiplies the largest absolute axis of each level up to and including fileRoot. The largest
// axes need not line up, so this can exceed the real scale: (1, -3, 2) under (2, 1, 1) gives 3 * 2
// = 6.
float largestScaleInFile(const GameObject& o, const GameObject& fileRoot) {
    double factor = 1;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const Vec3 s = t->localScale();
        factor *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (&t->gameObject() == &fileRoot) break;
    }
    // Capped before narrowing, so a huge product becomes the largest float instead of going out of
    // float's range.
    return float(std::min(factor, double(std::numeric_limits<float>::max())));
}

void checkBuiltObjects(const Registry& registry, std::span<GameObject* const> roots,
                       const std::string& file, DataErrors& errors) {
    ComponentCheck check(errors, file, {roots.begin(), roots.end()});
    for (const GameObject* root : roots) checkObject(registry, *root, *root, check);
}

}  // namespace host::data
