# The browser build's libraries. It links none of the desktop's compiled ones (SDL2, GL, X11,
# Bullet, Recast/Detour, libstb, libfmt): the header-only ones come from the same Debian
# packages, and navigation from the npm package in web/ (host/nav's web backend).
#
# The engine reports errors by exceptions (the error boundary catches them per callback), so
# they are caught in the browser too, with WebAssembly's own exceptions: the JavaScript-based
# unwinding sends every call that may throw through a JavaScript trampoline, which made the
# engine step 8.6x native against 6x with these (every browser with WebAssembly exceptions:
# phones' included since 2022).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# /usr/include as a whole cannot go on emscripten's include path (it holds the host's C
# library), so each header folder is reached through a link in the build tree.
set(SPOOK_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${SPOOK_WEB_INCLUDE_DIR})
foreach(dir fmt nlohmann CLI stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${SPOOK_WEB_INCLUDE_DIR}/${dir} SYMBOLIC)
endforeach()

add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${SPOOK_WEB_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${SPOOK_WEB_INCLUDE_DIR})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SPOOK_WEB_INCLUDE_DIR})
# stb's image decoder is compiled into host_render itself (no libstb here).
set(STB_INCLUDE_DIR ${SPOOK_WEB_INCLUDE_DIR}/stb)
set(STB_LIBRARY "")

# The navigation package, installed by scripts/install-web-packages.
set(SPOOK_WEB_PACKAGES_DIR ${CMAKE_SOURCE_DIR}/web/node_modules)
set(SPOOK_RECAST_WASM_DIR ${SPOOK_WEB_PACKAGES_DIR}/@recast-navigation/wasm/dist)
if(NOT EXISTS ${SPOOK_RECAST_WASM_DIR}/recast-navigation.wasm-compat.js)
    message(FATAL_ERROR "${SPOOK_RECAST_WASM_DIR} is missing: run scripts/install-web-packages")
endif()
