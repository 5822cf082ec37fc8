/*
 * Checks that a component's text field, or each entry of a list of texts, names a parameter of the
 * Animator on the same object. The two public functions differ only in the kind they ask for, bool
 * or trigger. Both go through checkNames, which finds the set-up and returns early when there is
 * nothing to compare with; checkName then looks up one name and reports a mismatch together with
 * the names that would fit.
 */
#include "host/anim/parameter_check.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/core/game_object.h"

namespace host::anim {

namespace {

std::vector<std::string> namesOfKind(const AnimatorGraph& g, bool trigger) {
    std::vector<std::string> out;
    for (const auto& p : g.parameters)
        if (p.trigger == trigger) out.push_back(p.name);
    return out;
}

void checkName(const AnimatorSetup& setup, const AnimatorGraph& g, const std::string& name,
               bool trigger, const std::string& where, data::ComponentCheck& check) {
    const char* kind = trigger ? "trigger" : "bool";
    const int i = g.findParameter(name);
    if (i >= 0 && g.parameters[std::size_t(i)].trigger == trigger) return;
    const std::vector<std::string> wanted = namesOfKind(g, trigger);
    const std::string known =
        wanted.empty() ? fmt::format("it has no {} parameter", kind)
                       : fmt::format("its {} parameters: {}", kind, fmt::join(wanted, ", "));
    const std::string asset = setup.assetPath.empty() ? setup.assetName : setup.assetPath;
    // The index tells two mistakes apart: a parameter that exists but is of the other kind, and a
    // name the set-up does not have.
    if (i >= 0)
        check.error(where, fmt::format("'{}' is a {} of the animator's set-up {}, not a {} ({})",
                                       name, trigger ? "bool" : "trigger", asset, kind, known));
    else
        check.error(where, fmt::format("the animator's set-up {} has no parameter '{}' ({})", asset,
                                       name, known));
}

void checkNames(const Component& owner, const data::FieldDesc& field, const void* value,
                std::string_view where, data::ComponentCheck& check, bool trigger) {
    // The kind is tested first, since the element type is looked at only for an array.
    const bool list = field.type->kind == data::FieldKind::Array &&
                      field.type->element->kind == data::FieldKind::String;
    // A wrong field type is a mistake in the code that attached the check, not in the level data,
    // so it throws instead of being reported.
    if (field.type->kind != data::FieldKind::String && !list)
        throw std::logic_error("an animator parameter's name is a text or a list of texts");
    const auto* animator = owner.gameObject().getComponent<Animator>();
    if (!animator) {
        check.error(where, "names an animator parameter, but the object has no Animator");
        return;
    }
    // Without a set-up, or with one that does not hold together (an error of its own file),
    // there is nothing to check the name against.
    if (!animator->setup) return;
    const AnimatorGraph* graph = nullptr;
    try {
        graph = &animator->setup->graph();
    } catch (const std::exception&) {
        return;
    }
    const std::string at(where);
    if (field.type->kind == data::FieldKind::String) {
        const auto& name = *static_cast<const std::string*>(value);
        // A required name left out is reported as that.
        if (name.empty() && field.role == data::FieldRole::Required) return;
        // An empty name in a field that is not marked required gets this far and is looked up like
        // any other.
        checkName(*animator->setup, *graph, name, trigger, at, check);
        return;
    }
    // Only a list of texts can reach this point, given the type test at the top, so the cast
    // matches the field.
    const auto& names = *static_cast<const std::vector<std::string>*>(value);
    // Entries are reported by index, counted from 0: the third one of "names" appears as names[2].
    // Empty entries are looked up too, even in a required list.
    for (std::size_t k = 0; k < names.size(); ++k)
        checkName(*animator->setup, *graph, names[k], trigger, fmt::format("{}[{}]", at, k), check);
}

}  // namespace

// Has the form checkedBy() takes in a reflect(), as HidePlacePointerPartComponent uses it for
// _animationBoolName.
void namesBoolParameter(const Component& owner, const data::FieldDesc& field, const void* value,
                        std::string_view where, data::ComponentCheck& check) {
    checkNames(owner, field, value, where, check, false);
}

void namesTriggerParameter(const Component& owner, const data::FieldDesc& field, const void* value,
                           std::string_view where, data::ComponentCheck& check) {
    checkNames(owner, field, value, where, check, true);
}

}  // namespace host::anim
