# The window backend's libraries: SDL2 and SDL2_ttf, linked, and SDL2_image and SDL2_mixer,
# whose headers only are used: the backend loads them when it first reads or writes a picture
# (SdlPictures) or opens the sound (SdlAudioMixer), so a start that needs neither, like a headless
# run, does not map them and their decoders. All four are found through their CMake config files
# (Debian's and SDL's own Android build ship them), else through pkg-config. Defines the
# interface target kolvar_sdl_libraries and the run-time names of the two loaded libraries;
# stops the configure with a clear message when they are not found, since a window build
# without a window is not what was asked.

set(_kolvar_sdl_how "")
find_package(SDL2 CONFIG QUIET)
find_package(SDL2_image CONFIG QUIET)
find_package(SDL2_ttf CONFIG QUIET)
find_package(SDL2_mixer CONFIG QUIET)
if(TARGET SDL2::SDL2 AND TARGET SDL2_image::SDL2_image AND TARGET SDL2_ttf::SDL2_ttf
   AND TARGET SDL2_mixer::SDL2_mixer)
    add_library(kolvar_sdl_libraries INTERFACE)
    target_link_libraries(kolvar_sdl_libraries INTERFACE
        SDL2::SDL2 SDL2_ttf::SDL2_ttf)
    target_include_directories(kolvar_sdl_libraries INTERFACE
        $<TARGET_PROPERTY:SDL2_image::SDL2_image,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
    set(_kolvar_sdl_how "CMake config files (SDL2 ${SDL2_VERSION})")
else()
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(KOLVAR_SDL2 QUIET IMPORTED_TARGET sdl2 SDL2_ttf)
        pkg_check_modules(KOLVAR_SDL2_LOADED QUIET SDL2_image SDL2_mixer)
    endif()
    if(KOLVAR_SDL2_FOUND AND KOLVAR_SDL2_LOADED_FOUND)
        add_library(kolvar_sdl_libraries INTERFACE)
        target_link_libraries(kolvar_sdl_libraries INTERFACE PkgConfig::KOLVAR_SDL2)
        target_include_directories(kolvar_sdl_libraries INTERFACE
            ${KOLVAR_SDL2_LOADED_INCLUDE_DIRS})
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
target_link_libraries(kolvar_sdl_libraries INTERFACE ${CMAKE_DL_LIBS})

# libdeflate: the PNG encoding of screenshots (PngEncoding.cpp), linked. Its CMake config files
# where it ships them (1.15 on), else pkg-config (Debian 12's 1.14).
find_package(libdeflate CONFIG QUIET)
if(TARGET libdeflate::libdeflate_shared)
    target_link_libraries(kolvar_sdl_libraries INTERFACE libdeflate::libdeflate_shared)
else()
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(KOLVAR_DEFLATE QUIET IMPORTED_TARGET libdeflate)
    endif()
    if(NOT KOLVAR_DEFLATE_FOUND)
        message(FATAL_ERROR
            "The window build (KOLVAR_SDL=ON) needs libdeflate with its development files for "
            "its PNG pictures. On Debian: scripts/install-deps.sh (libdeflate-dev).")
    endif()
    target_link_libraries(kolvar_sdl_libraries INTERFACE PkgConfig::KOLVAR_DEFLATE)
endif()
message(STATUS "Kolvar: SDL2 for the window backend found through ${_kolvar_sdl_how}")

# The run-time names of the loaded libraries, as the dynamic loader finds them (Debian's
# libsdl2-image-2.0-0 and libsdl2-mixer-2.0-0 ship them; SDL's Android build packs them in the app).
if(ANDROID)
    set(_kolvar_image_default "libSDL2_image.so")
    set(_kolvar_mixer_default "libSDL2_mixer.so")
else()
    set(_kolvar_image_default "libSDL2_image-2.0.so.0")
    set(_kolvar_mixer_default "libSDL2_mixer-2.0.so.0")
endif()
set(KOLVAR_IMAGE_LIBRARY "${_kolvar_image_default}" CACHE STRING
    "The SDL2_image library the window backend loads at its first picture")
set(KOLVAR_MIXER_LIBRARY "${_kolvar_mixer_default}" CACHE STRING
    "The SDL2_mixer library the window's sound loads when it opens")
