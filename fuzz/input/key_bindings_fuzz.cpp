// libFuzzer target: any bytes as the key-binding file. It is read or refused with
// std::runtime_error saying what is wrong; bindings that were read answer every question.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/input/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        host::input::KeyBindings b = host::input::KeyBindings::parse(text);
        for (int a = 0; a < host::input::kActionCount; ++a)
            for (std::string_view name : {"W", "Space", "Gamepad:a", ""})
                (void)b.bound(static_cast<host::input::Action>(a), name);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
