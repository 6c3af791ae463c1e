# The browser build's third-party libraries, in place of the Debian packages the native
# build links. Nothing is fetched here: SDL2 and Bullet are compiled from the Debian
# source packages that `scripts/setup web` unpacks into build/web-sources; OpenAL and
# WebGL 2 come with Emscripten; GLM, nlohmann-json and stb are Debian's headers.
# The modules see the same target names as natively, so no module script differs.
# CMake knows no whole-archive linking for Emscripten; wasm-ld takes the GNU flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game throws and catches C++ exceptions (template errors); this Emscripten has them
# through JavaScript.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# A routine that resumes the one awaiting it does so by a tail call (current browsers
# have them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

set(TB_WEB_SOURCES ${PROJECT_SOURCE_DIR}/build/web-sources CACHE PATH "Unpacked Debian sources for the browser build")
set(TB_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "Libraries compiled for the browser, kept across rebuilds")

function(tb_web_source var pattern)
  file(GLOB found LIST_DIRECTORIES true ${TB_WEB_SOURCES}/${pattern})
  if(NOT found)
    message(FATAL_ERROR "${TB_WEB_SOURCES}/${pattern} is missing: run scripts/setup web")
  endif()
  list(GET found 0 dir)
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# Header-only libraries: only their own folders, never the host's /usr/include, which
# holds glibc's headers and must not reach the Emscripten compiler.
set(web_include ${TB_WEB_DEPS}/include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${web_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
  endif()
endforeach()
# Standard headers this Emscripten lacks, before its own.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_include})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${web_include})
# stb's implementation is compiled once in the render module for the browser
# (natively it comes from Debian's libstb).
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${web_include}/stb)
set(STB_FOUND TRUE)

# Single-threaded in the browser: threads would need cross-origin isolation headers that
# a plain static server does not send.
add_library(Threads::Threads INTERFACE IMPORTED)

# WebGL 2 is OpenGL ES 3.0; Emscripten's EGL covers the calls the window makes.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
add_library(PkgConfig::EGL INTERFACE IMPORTED)
set(GLES_FOUND TRUE)
set(EGL_FOUND TRUE)

# Emscripten's OpenAL on Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
set(OPENAL_FOUND TRUE)

# SDL2, configured and built once with this toolchain into TB_WEB_DEPS; its own
# emscripten video and event backends drive the canvas.
tb_web_source(sdl_source "libsdl2-*")
set(sdl_prefix ${TB_WEB_DEPS}/sdl2)
if(NOT EXISTS ${sdl_prefix}/lib/libSDL2.a)
  message(STATUS "Building SDL2 for the browser from ${sdl_source} (once; a few minutes)")
  set(sdl_build ${TB_WEB_DEPS}/sdl2-build)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -G Ninja -S ${sdl_source} -B ${sdl_build}
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${sdl_prefix} -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    OUTPUT_FILE ${TB_WEB_DEPS}/sdl2-configure.log ERROR_FILE ${TB_WEB_DEPS}/sdl2-configure.log
    RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${sdl_build} --target install -j 8
      OUTPUT_FILE ${TB_WEB_DEPS}/sdl2-build.log ERROR_FILE ${TB_WEB_DEPS}/sdl2-build.log
      RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SDL2 for the browser did not build; see ${TB_WEB_DEPS}/sdl2-*.log")
  endif()
endif()
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE ${sdl_prefix}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${sdl_prefix}/lib/libSDL2.a)
set(SDL2_FOUND TRUE)

# Bullet: the three libraries the physics module uses, compiled as part of this build.
tb_web_source(bullet_source "bullet-*")
file(GLOB_RECURSE bullet_sources
  ${bullet_source}/src/LinearMath/*.cpp
  ${bullet_source}/src/BulletCollision/*.cpp
  ${bullet_source}/src/BulletDynamics/*.cpp)
add_library(tb_web_bullet STATIC ${bullet_sources})
target_include_directories(tb_web_bullet SYSTEM PUBLIC ${bullet_source}/src)
target_compile_options(tb_web_bullet PRIVATE -w)
set(BULLET_FOUND TRUE)
set(BULLET_LIBRARIES tb_web_bullet)
set(BULLET_INCLUDE_DIRS ${bullet_source}/src)

# Not on the web: libcurl, OpenSSL and SQLite have no browser backend here; the modules
# that would use them are left out (the *_FOUND flags stay false).
