// Checks of a file's objects once they are built: what a field's own range cannot say. A
// size in an object's own units is checked against its range times the object's scale, and a
// class may check its components against the rest of the file (a level's rules against the
// people and places it holds). Every problem is an error of the file, naming the object.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/game_object.h"
#include "host/data/errors.h"
#include "host/data/registry.h"

namespace host::data {

// What a class's check sees: the object being checked, its file, and where problems go.
class ComponentCheck {
public:
    // roots: the file's root objects (a prefab's one, a scene's every one).
    ComponentCheck(DataErrors& errors, std::string file, std::vector<const GameObject*> roots)
        : errors_(errors), file_(std::move(file)), roots_(std::move(roots)) {}

    // An error of the object being checked; where is e.g. "LevelComponent.TimeToLose".
    void error(std::string_view where, std::string_view message);
    // Whether o is active within the file: its own flag and its ancestors' up to its root.
    bool activeInFile(const GameObject& o) const;
    const std::vector<const GameObject*>& fileRoots() const { return roots_; }

    void setObject(const GameObject& o) { object_ = &o; }

private:
    DataErrors& errors_;
    std::string file_;
    std::vector<const GameObject*> roots_;
    const GameObject* object_ = nullptr;
};

// The largest factor the transforms from the file's root down to o enlarge a length by:
// the product of each one's largest scale on any axis, whatever the rotations.
float largestScaleInFile(const GameObject& o, const GameObject& fileRoot);

// Runs the scaled ranges and the classes' checks over every object of a file, built (roots:
// its root objects); file: the file as shown in messages.
void checkBuiltObjects(const Registry& registry, std::span<GameObject* const> roots,
                       const std::string& file, DataErrors& errors);

}  // namespace host::data
