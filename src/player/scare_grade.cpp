#include "player/scare_grade.h"

#include <algorithm>

namespace Orvane {

ScareGrade GradeScare(float value, float greenFrom, bool rising, float perfectShare) {
    // The same test as the slider's own, so a grade in the green is always a scare.
    if (!(value >= greenFrom)) return rising ? ScareGrade::TooEarly : ScareGrade::TooLate;
    // A threshold below 0 makes the whole track green: its middle is the track's.
    const float from = std::clamp(greenFrom, 0.0f, 1.0f);
    // Measured in from both ends of the zone, so a share of 1 takes in its very edges.
    const float margin = (1 - from) * (1 - std::clamp(perfectShare, 0.0f, 1.0f)) * 0.5f;
    return value >= from + margin && value <= 1 - margin ? ScareGrade::Perfect : ScareGrade::Good;
}

const char* GradeName(ScareGrade grade) {
    switch (grade) {
        case ScareGrade::Perfect:
            return "perfect";
        case ScareGrade::Good:
            return "good";
        case ScareGrade::TooEarly:
            return "early";
        case ScareGrade::TooLate:
            break;
    }
    return "late";
}

}  // namespace Orvane
