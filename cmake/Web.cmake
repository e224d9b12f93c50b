# Builds the web page in a tree of its own (wasm/ in the build folder) with emscripten's CMake
# toolchain, as part of the main build, and installs the site into share/genlesme/web.
include(ExternalProject)

find_file(GENLESME_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform /usr/lib/emscripten/cmake/Modules/Platform
  DOC "emscripten's CMake toolchain file")
if(NOT GENLESME_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "GENLESME_BUILD_WEB needs emscripten (Debian: apt-get install emscripten), "
    "or GENLESME_EMSCRIPTEN_TOOLCHAIN set to its Emscripten.cmake")
endif()

# emcc runs node scripts that need Debian's acorn from its shared node modules; a node that is
# not Debian's (NodeSource's, nvm's) does not look there by itself.
set(web_env ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")
set(web_dir ${CMAKE_BINARY_DIR}/wasm)
set(GENLESME_WEB_SITE_DIR ${web_dir}/web/site)

ExternalProject_Add(genlesme_web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${web_dir}
  CONFIGURE_COMMAND ${web_env} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
    -G ${CMAKE_GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${GENLESME_EMSCRIPTEN_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release
    -DGENLESME_WERROR=${GENLESME_WERROR}
  BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  # The inner build knows its own dependencies; let it look each time.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

install(DIRECTORY ${GENLESME_WEB_SITE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/genlesme/web)
