// Sines and cosines of many float angles at once, each exactly the float that the library's
// double-precision std::sin and std::cos give rounded to float. Quicker than one by one: the
// common case (|angle| up to 64 radians) is a branch-free polynomial the compiler does
// several angles to an instruction; where its result lies too near a rounding boundary of
// float to be sure of the rounding, and for larger or non-finite angles, the library decides.
#pragma once

#include <cstddef>

namespace host {

// sines[i] = float(std::sin(double(radians[i]))), cosines[i] likewise, for i < count.
void sinCos(const float* radians, float* sines, float* cosines, std::size_t count);

}  // namespace host
