# The browser build's site beside its modules: the page, its scripts and styles, the web app
# manifest and the phone's icons, and the service worker with the list of every file of this
# build (web/precache.mjs), written again whenever a module or a page file changes.
#   spook_web_site(SITE_DIR MODULE...)   the modules the offline copy holds (targets)
function(spook_web_site site)
    set(modules ${ARGN})
    set(page index.html page.js phone.js phone.css manifest.webmanifest)
    set(copied "")
    foreach(file ${page})
        configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
        list(APPEND copied ${CMAKE_SOURCE_DIR}/web/${file})
    endforeach()
    foreach(icon 180 192 512 maskable-192 maskable-512)
        configure_file(${CMAKE_SOURCE_DIR}/assets/icons/spookhide-${icon}.png
                       ${site}/icons/spookhide-${icon}.png COPYONLY)
    endforeach()
    find_program(SPOOK_NODE node REQUIRED)
    add_custom_command(OUTPUT ${site}/sw.js
        COMMAND ${SPOOK_NODE} ${CMAKE_SOURCE_DIR}/web/precache.mjs ${site} ${modules}
        DEPENDS ${modules} ${copied} ${CMAKE_SOURCE_DIR}/web/sw.js
                ${CMAKE_SOURCE_DIR}/web/precache.mjs
        COMMENT "Service worker for the offline copy of ${modules}" VERBATIM)
    add_custom_target(web_site ALL DEPENDS ${site}/sw.js)
endfunction()
