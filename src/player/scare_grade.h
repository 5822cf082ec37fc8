// How well a tap on the scare button was timed, from where the slider stood: near the middle
// of the green zone, elsewhere in it, or in the red before the green (the value still on its
// way up) or after it (on its way back down).
#pragma once

namespace Orvane {

enum class ScareGrade { Perfect, Good, TooEarly, TooLate };

// value: the slider's value at the tap; greenFrom: where the green zone begins (it runs to 1);
// rising: the value was on its way up; perfectShare: the part of the green zone's width,
// centred on its middle, that counts as perfect.
ScareGrade GradeScare(float value, float greenFrom, bool rising, float perfectShare);

// "perfect", "good", "early" or "late": the trace's name of a grade.
const char* GradeName(ScareGrade grade);

}  // namespace Orvane
