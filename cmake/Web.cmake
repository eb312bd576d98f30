# Settings of the web build (emscripten): C++ exceptions, the shims for what its standard
# library lacks (<coroutine>, floating-point to_chars and from_chars), and the JSON library.
set(KOLVAR_TESTS OFF CACHE BOOL "" FORCE)
set(KOLVAR_BENCH OFF CACHE BOOL "" FORCE)
set(KOLVAR_SDL OFF CACHE BOOL "" FORCE)

set(KOLVAR_WEB_COMPAT ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_compile_options(kolvar_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
    "SHELL:-include ${KOLVAR_WEB_COMPAT}/StdCompat.h")
target_include_directories(kolvar_options SYSTEM INTERFACE ${KOLVAR_WEB_COMPAT})
target_link_options(kolvar_options INTERFACE -fexceptions)

# nlohmann/json is header-only: a folder holding only its headers, so that no other host
# header reaches the compiler.
set(KOLVAR_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The nlohmann/json headers")
if(NOT EXISTS ${KOLVAR_JSON_HEADERS}/json.hpp)
    message(FATAL_ERROR "no nlohmann/json headers in ${KOLVAR_JSON_HEADERS} (install nlohmann-json3-dev)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${KOLVAR_JSON_HEADERS} ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Optimised for size: the program is what a phone downloads first (kolvar.wasm 1.2 MB instead of
# 1.72 MB at -O3; the battle's step no slower: docs/web.md).
target_compile_options(kolvar_options INTERFACE -Oz -flto)
target_link_options(kolvar_options INTERFACE -Oz -flto)
