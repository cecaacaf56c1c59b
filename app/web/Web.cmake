# The browser front end (included by app/CMakeLists.txt under emscripten): the window's
# renderer, screen UI and input core compiled for WebGL2, with app/web in place of the SDL
# window, its event loop and the debug console. `stackworks.html` is the page; the assets and
# the font are packed beside it and the saves live in the browser's IndexedDB.
file(GLOB APP_SHARED CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/input/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/settings/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/*.cpp)
# Desktop only: main(), the SDL side of input, the ImGui console.
list(FILTER APP_SHARED EXCLUDE REGEX ".*/(main|SdlInput|KeyMapping|DebugConsole|FrameTimeHistory)\\.cpp$")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)

set(STACKWORKS_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(stackworks_web ${APP_SHARED} ${WEB_SOURCES})
set_target_properties(stackworks_web PROPERTIES OUTPUT_NAME stackworks SUFFIX .html)
target_link_libraries(stackworks_web PRIVATE stackworks_game glm::glm stackworks_stb stackworks_warnings)
target_compile_definitions(stackworks_web PRIVATE STACKWORKS_DEFAULT_TOOLS_DIR="/tools")
target_link_options(stackworks_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_stackworks_dump,_stackworks_stats,_stackworks_button_centre
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString
  -sMINIFY_HTML=0 -lidbfs.js
  "SHELL:--shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/storage.js"
  # SHELL: keeps CMake from merging the repeated option into one.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  # The page plays no sound, so the sound files stay out of its download.
  "SHELL:--exclude-file *.ogg"
  "SHELL:--preload-file ${STACKWORKS_WEB_FONT}@${STACKWORKS_WEB_FONT}")
set_property(TARGET stackworks_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html ${CMAKE_CURRENT_SOURCE_DIR}/web/storage.js)
