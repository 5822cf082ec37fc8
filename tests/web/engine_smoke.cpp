// Runs a few engine frames in WebAssembly under Node: a callback that throws ends only
// itself (the error boundary needs the browser build's exceptions) and the others go on.
// Prints one line and exits 0 when all holds.
#include <cstdio>
#include <stdexcept>

#include "host/core/component.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace web_smoke {

struct Counter final : host::Component {
    HOST_COMPONENT(Counter)
    int updates = 0;
    void update() override { ++updates; }
};

struct Thrower final : host::Component {
    HOST_COMPONENT(Thrower)
    void update() override { throw std::runtime_error("thrown on purpose"); }
};

}  // namespace web_smoke

namespace {

int fail(const char* what) {
    std::printf("engine smoke FAILED: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    host::Engine engine;
    auto* counter = engine.scene().createObject("counter")->addComponent<web_smoke::Counter>();
    engine.scene().createObject("thrower")->addComponent<web_smoke::Thrower>();
    host::log::Capture capture;
    for (int i = 0; i < 3; ++i) engine.step(1.0f / 60);
    if (counter->updates != 3) return fail("the other component's updates did not all run");
    if (capture.texts(host::log::Level::Error).size() != 3 ||
        !capture.contains("thrown on purpose"))
        return fail("the exceptions were not caught and logged once a frame");
    engine.shutdown();
    std::printf("engine smoke ok: 3 frames, 3 caught exceptions\n");
    return 0;
}
