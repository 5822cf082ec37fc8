# Run by CPack on its staged files before it packs them: Debian's games section keeps the
# program in /usr/games, while a plain `cmake --install` keeps PREFIX/bin. The program finds
# its assets as ../share/spookhide from either folder.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${staged}/bin/spookhide")
    file(MAKE_DIRECTORY "${staged}/games")
    file(RENAME "${staged}/bin/spookhide" "${staged}/games/spookhide")
    file(GLOB left "${staged}/bin/*")
    if(NOT left)
        file(REMOVE_RECURSE "${staged}/bin")
    endif()
endif()
