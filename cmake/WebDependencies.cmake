# The browser build (emscripten) cannot use the host's packages: the header-only libraries come
# from a folder of links to their headers and libcrypto from a build of Debian's OpenSSL source,
# both made by scripts/web-deps.sh in build/web-deps.
set(STACKWORKS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "What scripts/web-deps.sh prepared")
if(NOT EXISTS "${STACKWORKS_WEB_DEPS}/openssl/lib/libcrypto.a")
  message(FATAL_ERROR "${STACKWORKS_WEB_DEPS} is not ready: run scripts/web-deps.sh first")
endif()

function(stackworks_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STACKWORKS_WEB_DEPS}/include")
endfunction()
stackworks_web_headers(nlohmann_json::nlohmann_json)
stackworks_web_headers(glm::glm)
stackworks_web_headers(stackworks_stb)
# The stb headers are included by their bare names, as with the host's pkg-config.
set_target_properties(stackworks_stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STACKWORKS_WEB_DEPS}/include/stb")
stackworks_web_headers(fmt::fmt)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

add_library(OpenSSL::Crypto STATIC IMPORTED GLOBAL)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION "${STACKWORKS_WEB_DEPS}/openssl/lib/libcrypto.a"
  INTERFACE_INCLUDE_DIRECTORIES "${STACKWORKS_WEB_DEPS}/openssl/include")

# Exceptions are off by default in emscripten; the engine reports broken files with them.
# Sequences hand control on by symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-fexceptions -mtail-call)
# The coroutine header this libc++ has is the experimental one (engine/core/StdCompat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
