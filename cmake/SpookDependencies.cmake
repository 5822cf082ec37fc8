# Finds the libraries the engine layer is built on (Debian 12 packages).
if(EMSCRIPTEN)
    include(SpookWebDependencies)
    return()
endif()

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

# Bullet is the reference the physics tests and benchmarks compare against; the game does not
# link it.
if(SPOOK_BUILD_TESTS OR SPOOK_BUILD_BENCH)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
    if(NOT TARGET Recast::${lib})
        add_library(Recast::${lib} UNKNOWN IMPORTED)
        set_target_properties(Recast::${lib} PROPERTIES
            IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
            INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
    endif()
endforeach()

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)

find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
# Asked directly only to see whether a window manager runs (fullscreen on a bare X server).
find_package(X11 REQUIRED)

if(SPOOK_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(SPOOK_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
