# Helpers shared by every folder's CMakeLists.txt.

add_library(spook_warnings INTERFACE)
target_compile_options(spook_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
if(EMSCRIPTEN)
    # EM_ASM's arguments are $0, $1, ... by emscripten's own syntax.
    target_compile_options(spook_warnings INTERFACE
        $<$<COMPILE_LANGUAGE:CXX>:-Wno-dollar-in-identifier-extension>)
endif()

# Folders the browser build leaves out, for what links what the browser does not have (SDL2,
# GL, X11, Bullet, Detour): none at present, every host service has a browser build and
# src/app picks its front end itself.
set(SPOOK_WEB_SKIPPED_DIRS)

# Adds every immediate subfolder of DIR that has its own CMakeLists.txt.
function(spook_add_subdirs dir)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
    foreach(child ${children})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${child})
        if(EMSCRIPTEN AND rel IN_LIST SPOOK_WEB_SKIPPED_DIRS)
            continue()
        endif()
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT child STREQUAL "${CMAKE_SOURCE_DIR}/src/host")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Adds every folder under DIR that has a CMakeLists.txt, at any depth.
function(spook_add_subdirs_recursive dir)
    file(GLOB_RECURSE lists ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    list(SORT lists)
    foreach(l ${lists})
        get_filename_component(d ${l} DIRECTORY)
        add_subdirectory(${d})
    endforeach()
endfunction()

# spook_library(NAME SOURCES... [DEPS libs...]): a static library of one folder.
function(spook_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE spook_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# spook_test(NAME SOURCES... DEPS libs...): a GoogleTest executable registered with CTest.
function(spook_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main spook_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SPOOK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# spook_bench(NAME SOURCES... DEPS libs...): a Google Benchmark executable (not run by ctest).
function(spook_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark spook_warnings)
endfunction()
