# Installing and packaging: the executable into bin, the resources under share/kolvar, the
# desktop entry, the icons of the desktop's icon theme, the AppStream metadata and the licence;
# CPack makes a .deb whose dependencies dpkg-shlibdeps works out from the executable, and the
# picture and mixer libraries, which the executable loads only when it first needs them.

set(KOLVAR_APP_ID "org.kolvar.Kolvar")

if(NOT ANDROID)
    install(TARGETS kolvar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvar)

set(CPACK_PACKAGE_NAME "kolvar")
set(CPACK_PACKAGE_VENDOR "The Kolvar developers")
set(CPACK_PACKAGE_CONTACT "The Kolvar developers <kolvar@localhost>")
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
    "Players tap spawn buttons and watch units walk, target, shoot, toss and die wave by wave;\n designers place units on waves in the level editor, save the level file and test-play it.")
include(CPack)
