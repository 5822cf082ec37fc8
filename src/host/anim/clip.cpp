/*
 * Maps a clip kind, a progress and an amount to a pose offset, and lays such an offset over a rest
 * pose. No state is kept between calls, so progress may be sampled in any order. A kind writes
 * just the channels it moves and leaves the rest at the PoseOffset defaults. One name table serves
 * lookups in both directions.
 */
#include "host/anim/clip.h"

#include <array>
#include <cmath>
#include <utility>

namespace host::anim {

namespace {

constexpr std::array<std::pair<ClipKind, std::string_view>, 11> kNames{{
    {ClipKind::Rest, "rest"},
    {ClipKind::Idle, "idle"},
    {ClipKind::Bob, "bob"},
    {ClipKind::SquashStretch, "squashStretch"},
    {ClipKind::Shake, "shake"},
    {ClipKind::Tilt, "tilt"},
    {ClipKind::LieDown, "lieDown"},
    {ClipKind::JumpOut, "jumpOut"},
    {ClipKind::Spin, "spin"},
    {ClipKind::ScaleIn, "scaleIn"},
    {ClipKind::ScaleOut, "scaleOut"},
}};

// Rises past 1 and settles back: a springy arrival.
float outBack(float t) {
    // Starts at 0 and ends at 1, with a peak of about 1.10 near t = 0.58; s sets the overshoot.
    constexpr float s = 1.70158f;
    float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

float wave(float u, float cycles = 1) {
    return std::sin(2 * kPi * cycles * u);
}

}  // namespace

std::string_view clipKindName(ClipKind kind) {
    for (auto& [k, n] : kNames)
        if (k == kind) return n;
    // A kind missing from the table reads as "rest", while an unknown name gives nullopt, so the
    // caller can tell it from a real "rest".
    return "rest";
}

std::optional<ClipKind> clipKindFromName(std::string_view name) {
    for (auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

PoseOffset evaluateClip(ClipKind kind, float u, float a) {
    u = clamp01(u);
    PoseOffset p;
    switch (kind) {
        case ClipKind::Rest:
            break;
        case ClipKind::Idle: {
            // Breathing: a slight swell and settle.
            float s = 0.03f * a * wave(u);
            // Width and depth give up half of what height gains, which keeps the volume nearly
            // constant: s = 0.03 gives 0.985, 1.03, 0.985.
            p.scale = {1 - s * 0.5f, 1 + s, 1 - s * 0.5f};
            break;
        }
        case ClipKind::Bob:
            // The raised cosine runs 0, 1, 0, so a positive amount never dips below the rest
            // height.
            p.position.y = 0.15f * a * (0.5f - 0.5f * std::cos(2 * kPi * u));
            break;
        case ClipKind::SquashStretch: {
            float s = wave(u) * a;
            p.scale = {1 - 0.1f * s, 1 + 0.2f * s, 1 - 0.1f * s};
            break;
        }
        case ClipKind::Shake:
            p.position.x = 0.06f * a * wave(u, 8);
            break;
        case ClipKind::Tilt:
            p.eulerDegrees.z = 15 * a * wave(u);
            break;
        case ClipKind::LieDown: {
            // Falls onto its back and stays there.
            float t = 1 - (1 - u) * (1 - u);
            p.eulerDegrees.x = -90 * a * t;
            break;
        }
        case ClipKind::JumpOut: {
            // Grows from 0.2 to 1, passing about 1.08 on the way; amount changes the hop's height,
            // not this scale.
            float s = 0.2f + 0.8f * outBack(u);
            p.scale = {s, s, s};
            p.position.y = 0.5f * a * std::sin(kPi * u);
            break;
        }
        case ClipKind::Spin:
            p.eulerDegrees.y = 360 * a * u;
            break;
        case ClipKind::ScaleIn: {
            float s = outBack(u);
            p.scale = {s, s, s};
            break;
        }
        case ClipKind::ScaleOut: {
            float s = 1 - u * u;
            p.scale = {s, s, s};
            break;
        }
    }
    return p;
}

RestPose applyOffset(const RestPose& rest, const PoseOffset& offset) {
    // Multiplying on the right turns the object about its own axes as the rest rotation left them.
    return {rest.position + offset.position, rest.rotation * Quat::euler(offset.eulerDegrees),
            Vec3::scale(rest.scale, offset.scale)};
}

}  // namespace host::anim
