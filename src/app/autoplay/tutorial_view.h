// TutorialView: the running tutorial as the autoplayer follows it: the prompt on screen (move,
// hide, scare), the tutorial's tap button and picture button while they can be tapped, and
// where its arrow points. Read from the tutorial's systems of the running scene.
#pragma once

#include <optional>
#include <string>

#include "host/core/math.h"

namespace host {
class Engine;
}

namespace app {

enum class TutorialPrompt { None, Move, Hide, Scare };

struct TutorialView {
    bool running = false;  // a tutorial level's step machine is at work
    TutorialPrompt prompt = TutorialPrompt::None;
    std::string tapButton;            // the button that performs the scare, while tappable
    std::string pictureButton;        // the picture sequence's button, while tappable
    std::optional<host::Vec3> arrow;  // the arrow over the hide place, while shown
};

void readTutorial(host::Engine& engine, TutorialView& view);

const char* toString(TutorialPrompt p);

}  // namespace app
