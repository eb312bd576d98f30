# kolvar_web: the browser backend (WebGL, the page's input, OpenAL sound, IndexedDB files) and the page's
# program, kolvar.js + kolvar.wasm, with the resources packed beside them in kolvar.data.
file(GLOB KOLVAR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
add_library(kolvar_web STATIC ${KOLVAR_WEB_SOURCES})
target_link_libraries(kolvar_web PUBLIC kolvar_platform)
target_include_directories(kolvar_web SYSTEM PRIVATE /usr/include/stb)

# Debian's python3, with its fonttools and brotli (install-deps.sh --web).
set(KOLVAR_PYTHON /usr/bin/python3 CACHE FILEPATH "The python3 that has fonttools and brotli")
set(KOLVAR_SITE_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/web-site.py)

# The font cut down to the characters the game's texts use plus Latin and Vietnamese, packed in
# place of the whole one.
set(KOLVAR_FONT ${CMAKE_SOURCE_DIR}/resources/fonts/DejaVuSans.ttf)
set(KOLVAR_WEB_FONT ${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf)
file(GLOB_RECURSE KOLVAR_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.json)
add_custom_command(OUTPUT ${KOLVAR_WEB_FONT}
    COMMAND ${KOLVAR_PYTHON} ${KOLVAR_SITE_SCRIPT} font --font ${KOLVAR_FONT}
        --texts ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/src --out ${KOLVAR_WEB_FONT}
    DEPENDS ${KOLVAR_FONT} ${KOLVAR_TEXT_FILES} ${KOLVAR_SITE_SCRIPT}
    COMMENT "Cutting the font down to the game's characters")
add_custom_target(kolvar_web_font DEPENDS ${KOLVAR_WEB_FONT})

# The program: kolvar.js, kolvar.wasm and kolvar.data in build/web-cmake/program. The data leaves
# out what the page never reads (the desktop window's icons, any WAV left beside its Ogg, the
# whole font) and the sounds, which the page downloads after the first frame.
set(KOLVAR_PROGRAM ${CMAKE_BINARY_DIR}/program)
add_executable(kolvar main/WebMain.cpp)
target_link_libraries(kolvar PRIVATE kolvar_game kolvar_web)
add_dependencies(kolvar kolvar_web_font)
target_link_options(kolvar PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall] -lidbfs.js -lGL -lopenal
    "SHELL:--exclude-file */resources/icon/kolvar-48.png"
    "SHELL:--exclude-file */resources/icon/kolvar-128.png"
    "SHELL:--exclude-file */resources/fonts/*.ttf" "SHELL:--exclude-file */resources/sounds/*"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${KOLVAR_WEB_FONT}@/resources/fonts/DejaVuSans.ttf")
set_target_properties(kolvar PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KOLVAR_PROGRAM})
set_property(TARGET kolvar APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/resources
    ${KOLVAR_WEB_FONT})

# The site, build/web-cmake/web: only what the page needs, any static server can serve it. The
# program's files and the page's scripts carry their contents' hash in their names; each file
# has its .br and .gz beside it; the service worker lists them all.
set(KOLVAR_SITE ${CMAKE_BINARY_DIR}/web)
file(GLOB KOLVAR_SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sounds/*.ogg)
file(GLOB_RECURSE KOLVAR_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page/*)
add_custom_command(OUTPUT ${KOLVAR_SITE}/index.html
    COMMAND ${KOLVAR_PYTHON} ${KOLVAR_SITE_SCRIPT} site --program ${KOLVAR_PROGRAM}
        --page ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page
        --sounds ${CMAKE_SOURCE_DIR}/resources/sounds --out ${KOLVAR_SITE}
    DEPENDS kolvar ${KOLVAR_PAGE_FILES} ${KOLVAR_SOUND_FILES} ${KOLVAR_SITE_SCRIPT}
    COMMENT "Putting the page together in ${KOLVAR_SITE}")
add_custom_target(kolvar_site ALL DEPENDS ${KOLVAR_SITE}/index.html)
