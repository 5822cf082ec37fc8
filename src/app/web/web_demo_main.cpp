// web_demo: the front end's hand-built demo room in the browser, for working on the WebGL2
// renderer, text and input alone. Each input event goes to the console as a JSON line.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/frontend/demo_scene.h"
#include "app/frontend/frame_clock.h"
#include "app/frontend/gl_renderer.h"
#include "app/web/web_canvas.h"
#include "app/web/web_fonts.h"

namespace fe = app::frontend;

namespace {

struct Demo {
    app::web::WebCanvas canvas;
    fe::GlRenderer renderer;
    fe::demo::DemoScene scene;
    fe::FrameClock clock;
    std::vector<fe::InputEvent> input;
};

void frame(void* user) {
    auto& demo = *static_cast<Demo*>(user);
    demo.clock.advance(emscripten_get_now() / 1000.0);
    demo.input.clear();
    demo.canvas.takeEvents({1080, 1920}, demo.input);
    for (const auto& e : demo.input) {
        demo.scene.handle(e);
        nlohmann::json j{{"type", fe::toString(e.type)},
                         {"pointer", e.pointerId},
                         {"x", e.canvas.x},
                         {"y", e.canvas.y},
                         {"key", e.name}};
        std::printf("%s\n", j.dump().c_str());
    }
    const auto& list = demo.scene.build(float(demo.clock.realTime()));
    demo.renderer.render(list, demo.canvas.drawableWidth(), demo.canvas.drawableHeight());
}

}  // namespace

int main() {
    auto* demo = new Demo;  // lives as long as the page
    std::string error;
    if (!demo->canvas.init("#canvas", error) ||
        !demo->renderer.init(app::web::webRendererConfig(), error)) {
        std::fprintf(stderr, "web_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("web_demo: WebGL2 at %dx%d\n", demo->canvas.drawableWidth(),
                demo->canvas.drawableHeight());
    emscripten_set_main_loop_arg(frame, demo, 0, false);
    return 0;
}
