# Installing and packaging: the executable into games (KOLVAR_INSTALL_BINDIR), the manual page
# and the bash completion made from the option table, the resources under share/kolvar, the
# desktop entry, the icons of the desktop's icon theme, the AppStream metadata and the licence;
# CPack makes a .deb whose dependencies dpkg-shlibdeps works out from the executable, and the
# picture and mixer libraries, which the executable loads only when it first needs them.

set(KOLVAR_APP_ID "org.kolvar.Kolvar")
set(KOLVAR_MAINTAINER "The Kolvar developers <developers@kolvar.org>" CACHE STRING
    "The package's maintainer: name and mail address")

if(NOT ANDROID)
    install(TARGETS kolvar RUNTIME DESTINATION ${KOLVAR_INSTALL_BINDIR})
endif()
if(KOLVAR_DOCS_DIR)
    install(FILES ${KOLVAR_DOCS_DIR}/kolvar.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${KOLVAR_DOCS_DIR}/kolvar.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
            RENAME kolvar)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvar/resources)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KOLVAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KOLVAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/kolvar-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KOLVAR_APP_ID}.png)
endforeach()

# The package's copyright file (the machine-readable form: the game's licence and the font's),
# and its changelog, compressed as the policy asks (gzip -9n: no name, no time).
function(kolvar_license_paragraph file out)
    file(READ ${file} text)
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n" "\n " text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
endfunction()
kolvar_license_paragraph(${PROJECT_SOURCE_DIR}/LICENSE KOLVAR_LICENSE_TEXT)
# The font's licence file is itself in that form: its bitstream-vera text, as it stands.
file(READ ${PROJECT_SOURCE_DIR}/resources/fonts/DejaVuSans-LICENSE.txt font_license)
string(FIND "${font_license}" "License: bitstream-vera\n" font_from)
string(SUBSTRING "${font_license}" ${font_from} -1 font_license)
string(FIND "${font_license}" "\n\n" font_to)
string(SUBSTRING "${font_license}" 24 ${font_to} KOLVAR_FONT_LICENSE_TEXT)
string(REGEX REPLACE "\n$" "" KOLVAR_FONT_LICENSE_TEXT "${KOLVAR_FONT_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvar)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(kolvar_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvar)

set(CPACK_PACKAGE_NAME "kolvar")
set(CPACK_PACKAGE_VENDOR "The Kolvar developers")
set(CPACK_PACKAGE_CONTACT "${KOLVAR_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two-sided lane battle game with its level editor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET kolvar_sdl)
    # Not links of the executable, so dpkg-shlibdeps cannot see them (the functions looked up
    # are those of SDL_image 2.0.5 and SDL_mixer 2.6).
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0 (>= 2.6.0)")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Players tap spawn buttons and watch units walk, target, shoot, toss and\n die wave by wave; designers place units on waves in the level editor, save\n the level file and test-play it.")
include(CPack)
