// Procedural clips: each clip kind is a pose offset of a visual child as a function of the
// clip's progress, so characters and furniture move without skeletal art.
#pragma once

#include <optional>
#include <string_view>

#include "host/core/math.h"

namespace host::anim {

enum class ClipKind {
    Rest,
    Idle,
    Bob,
    SquashStretch,
    Shake,
    Tilt,
    LieDown,
    JumpOut,
    Spin,
    ScaleIn,
    ScaleOut
};

// Data-file names: "rest", "idle", "bob", "squashStretch", "shake", "tilt", "lieDown", "jumpOut",
// "spin", "scaleIn", "scaleOut".
std::string_view clipKindName(ClipKind kind);
std::optional<ClipKind> clipKindFromName(std::string_view name);

// Offset from the rest pose: position is added (parent space, metres), rotation applied after
// the rest rotation (Euler degrees), scale multiplies the rest scale.
struct PoseOffset {
    Vec3 position;
    Vec3 eulerDegrees;
    Vec3 scale = Vec3::one();
};

// Pose at progress u (0..1 through one play of the clip); amount scales the motion (1 is the
// clip's natural size).
PoseOffset evaluateClip(ClipKind kind, float u, float amount = 1);

struct RestPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

// The local pose of the visual child: rest pose with the offset applied.
RestPose applyOffset(const RestPose& rest, const PoseOffset& offset);

}  // namespace host::anim
