# kolvar_web: the browser backend (WebGL, the page's input, OpenAL sound, IndexedDB files) and the page's
# program, kolvar.js + kolvar.wasm, with the resources packed beside them in kolvar.data.
file(GLOB KOLVAR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
add_library(kolvar_web STATIC ${KOLVAR_WEB_SOURCES})
target_link_libraries(kolvar_web PUBLIC kolvar_platform)
target_include_directories(kolvar_web SYSTEM PRIVATE /usr/include/stb)

add_executable(kolvar main/WebMain.cpp)
target_link_libraries(kolvar PRIVATE kolvar_game kolvar_web)
target_link_options(kolvar PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall] -lidbfs.js -lGL -lopenal
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources")
# build/web holds only what the page needs (any static server can serve it); CMake's own files
# stay in build/web-cmake.
set(KOLVAR_SITE ${CMAKE_SOURCE_DIR}/build/web)
set_target_properties(kolvar PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KOLVAR_SITE})
set_property(TARGET kolvar APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/resources)
# The page and its scripts go next to the program.
file(GLOB KOLVAR_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page/*)
set(KOLVAR_PAGE_OUTPUTS)
foreach(page_file ${KOLVAR_PAGE_FILES})
    get_filename_component(page_name ${page_file} NAME)
    add_custom_command(OUTPUT ${KOLVAR_SITE}/${page_name}
        COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${KOLVAR_SITE}/${page_name}
        DEPENDS ${page_file})
    list(APPEND KOLVAR_PAGE_OUTPUTS ${KOLVAR_SITE}/${page_name})
endforeach()
add_custom_target(kolvar_page ALL DEPENDS ${KOLVAR_PAGE_OUTPUTS})
