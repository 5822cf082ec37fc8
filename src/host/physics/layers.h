// Physics layers: each object sits on one of 32 layers; queries take a mask of layers.
#pragma once

#include <cstdint>
#include <limits>

namespace host::physics {

using LayerMask = std::uint32_t;

// Objects on this layer are skipped by ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kDefaultRaycastLayers =
    kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr LayerMask layerBit(int layer) {
    return LayerMask{1} << layer;
}

// Whether a ray cast meets trigger colliders: the world's default, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace host::physics
