# The window backend's libraries: SDL2 with SDL2_image, SDL2_ttf and SDL2_mixer, found through
# their CMake config files (Debian's and SDL's own Android build ship them), else through
# pkg-config. Defines the interface target kolvar_sdl_libraries; stops the configure with a
# clear message when none is found, since a window build without a window is not what was asked.

set(_kolvar_sdl_how "")
find_package(SDL2 CONFIG QUIET)
find_package(SDL2_image CONFIG QUIET)
find_package(SDL2_ttf CONFIG QUIET)
find_package(SDL2_mixer CONFIG QUIET)
if(TARGET SDL2::SDL2 AND TARGET SDL2_image::SDL2_image AND TARGET SDL2_ttf::SDL2_ttf
   AND TARGET SDL2_mixer::SDL2_mixer)
    add_library(kolvar_sdl_libraries INTERFACE)
    target_link_libraries(kolvar_sdl_libraries INTERFACE
        SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    set(_kolvar_sdl_how "CMake config files (SDL2 ${SDL2_VERSION})")
else()
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(KOLVAR_SDL2 QUIET IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
    endif()
    if(KOLVAR_SDL2_FOUND)
        add_library(kolvar_sdl_libraries INTERFACE)
        target_link_libraries(kolvar_sdl_libraries INTERFACE PkgConfig::KOLVAR_SDL2)
        set(_kolvar_sdl_how "pkg-config")
    endif()
endif()

if(NOT TARGET kolvar_sdl_libraries)
    message(FATAL_ERROR
        "The window build (KOLVAR_SDL=ON) needs SDL2, SDL2_image, SDL2_ttf and SDL2_mixer with "
        "their development files, and neither their CMake config files nor pkg-config found "
        "them. On Debian: scripts/install-deps.sh (libsdl2-dev libsdl2-image-dev "
        "libsdl2-ttf-dev libsdl2-mixer-dev). Elsewhere, point CMAKE_PREFIX_PATH at SDL2. "
        "For a build without a window (headless runs and tests only), configure with "
        "-DKOLVAR_SDL=OFF.")
endif()
message(STATUS "Kolvar: SDL2 for the window backend found through ${_kolvar_sdl_how}")
