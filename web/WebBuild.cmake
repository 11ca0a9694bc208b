# The browser build, included by the top CMakeLists.txt when configured with emcmake. The libraries come
# from the prefix that scripts/web-libs.sh builds (passed as CMAKE_PREFIX_PATH); ./web drives all of it.

set(COGWORK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(COGWORK_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# The game is read from the packaged file system, where --preload-file puts it.
set(COGWORK_CONTENT_DIR "/content")
set(COGWORK_FONT_DIR "/usr/share/fonts/truetype/dejavu")

# Error paths (bad content, damaged saves) throw and are caught: keep exceptions on, as on the desktop.
add_compile_options(-fexceptions)
# clang 14 warns that it takes the coroutine machinery from std::experimental, where libc++ 13 keeps it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

macro(cogwork_web_libraries)
  find_package(SDL2 REQUIRED)
  # SDL2_image reads PNG through its bundled stb, yet its package file still asks for libpng: an empty
  # target answers it.
  if(NOT TARGET PNG::PNG)
    add_library(PNG::PNG INTERFACE IMPORTED)
  endif()
  find_package(SDL2_image REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  find_package(box2d REQUIRED)
  # Static-only builds name their targets with a -static suffix; the engine links the plain names.
  foreach(name SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    if(NOT TARGET ${name} AND TARGET ${name}-static)
      add_library(${name} INTERFACE IMPORTED)
      target_link_libraries(${name} INTERFACE ${name}-static)
    endif()
  endforeach()
  find_package(OpenSSL REQUIRED)
  # Header-only, copied into the prefix from the same Debian packages the desktop build uses.
  find_path(COGWORK_WEB_HEADERS nlohmann/json.hpp REQUIRED)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${COGWORK_WEB_HEADERS})
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${COGWORK_WEB_HEADERS})
endmacro()

function(cogwork_web_executable)
  add_executable(cogwork web/WebMain.cpp web/WebPlatform.cpp web/WebProbe.cpp web/DrawingBuffer.cpp
    web/WebProgressTransfer.cpp web/WebTabHandover.cpp)
  target_link_libraries(cogwork PRIVATE cogwork_game)
  set(preload
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
    "--preload-file=${COGWORK_FONT_DIR}/DejaVuSans.ttf@${COGWORK_FONT_DIR}/DejaVuSans.ttf"
    "--preload-file=${COGWORK_FONT_DIR}/DejaVuSans-Bold.ttf@${COGWORK_FONT_DIR}/DejaVuSans-Bold.ttf")
  target_link_options(cogwork PRIVATE
    ${preload}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMODULARIZE=0
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"cogwork_web_keep_audio_helpers\"]"
    "--js-library=${CMAKE_SOURCE_DIR}/web/library.js"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_cogwork_web_visibility\",\"_cogwork_web_pagehide\",\"_cogwork_web_probe\",\"_cogwork_web_yield\",\"_cogwork_web_restore_text\",\"_cogwork_web_backup\",\"_cogwork_web_restore\"]"
    "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\"]"
    -lidbfs.js
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/tablock.js"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/transfer.js")
  set_target_properties(cogwork PROPERTIES LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library.js;${CMAKE_SOURCE_DIR}/web/tablock.js;${CMAKE_SOURCE_DIR}/web/transfer.js")
  # Content changes must repackage the data file.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET cogwork APPEND PROPERTY LINK_DEPENDS "${content_files}")
endfunction()
