# The browser build's third-party libraries, in place of the Debian packages the native
# build links. Nothing is fetched here: SDL2, FreeType, Bullet, libogg, libvorbis and
# SQLiteCpp (with the SQLite it carries) are compiled from the Debian source packages that
# `scripts/setup web` unpacks into build/web-sources; OpenAL, WebGL 2 and the fetch behind
# web requests come with Emscripten and the browser; GLM, nlohmann-json and stb are
# Debian's headers.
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
# stb's implementations, compiled once from Debian's headers as Debian's libstb holds
# them natively (the engine takes only the declarations).
set(stb_impl ${PROJECT_BINARY_DIR}/stb-implementation.c)
file(WRITE ${stb_impl}.new [=[
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
]=])
file(COPY_FILE ${stb_impl}.new ${stb_impl} ONLY_IF_DIFFERENT)
add_library(tb_web_stb STATIC ${stb_impl})
target_include_directories(tb_web_stb SYSTEM PUBLIC ${web_include}/stb)
target_compile_options(tb_web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE tb_web_stb)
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

# A library with a CMake build of its own, configured and built once with this toolchain
# and installed into TB_WEB_DEPS/<name>; `file` is what the install leaves behind.
function(tb_web_cmake_library name source file)
  set(prefix ${TB_WEB_DEPS}/${name})
  if(EXISTS ${prefix}/${file})
    return()
  endif()
  message(STATUS "Building ${name} for the browser from ${source} (once)")
  set(build ${TB_WEB_DEPS}/${name}-build)
  set(log ${TB_WEB_DEPS}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -G Ninja -S ${source} -B ${build}
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${prefix} ${ARGN}
    OUTPUT_FILE ${log}-configure.log ERROR_FILE ${log}-configure.log
    RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target install -j 6
      OUTPUT_FILE ${log}-build.log ERROR_FILE ${log}-build.log
      RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} for the browser did not build; see ${log}-*.log")
  endif()
endfunction()

# SDL2: its own emscripten video and event backends drive the canvas.
tb_web_source(sdl_source "libsdl2-*")
set(sdl_prefix ${TB_WEB_DEPS}/sdl2)
tb_web_cmake_library(sdl2 ${sdl_source} lib/libSDL2.a -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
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

# FreeType for the interface's text: only the TrueType path the game uses, none of the
# compressed-font or colour-glyph libraries it can link.
tb_web_source(freetype_source "freetype-*")
set(freetype_prefix ${TB_WEB_DEPS}/freetype)
tb_web_cmake_library(freetype ${freetype_source} lib/libfreetype.a -DBUILD_SHARED_LIBS=OFF
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
add_library(Freetype::Freetype INTERFACE IMPORTED)
target_include_directories(Freetype::Freetype INTERFACE ${freetype_prefix}/include/freetype2)
target_link_libraries(Freetype::Freetype INTERFACE ${freetype_prefix}/lib/libfreetype.a)
set(FREETYPE_FOUND TRUE)

# libogg and libvorbis for the sound's Ogg Vorbis files, decoded with libvorbisfile as
# natively. libogg's sizes of its integer types are given: CMake reads a probed size from
# the compiled program, which Emscripten writes as JavaScript beside the WebAssembly that
# holds it. libvorbis takes the CMake package of the libogg built here, not its own
# search, which asks pkg-config and would find the host's.
tb_web_source(ogg_source "libogg-*")
set(ogg_prefix ${TB_WEB_DEPS}/ogg)
set(ogg_sizes)
foreach(size INT16_SIZE=2 UINT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 INT64_SIZE=8)
  string(REPLACE "=" ";" pair ${size})
  list(GET pair 0 type)
  list(APPEND ogg_sizes -DHAVE_${type}=TRUE -D${size})
endforeach()
tb_web_cmake_library(ogg ${ogg_source} lib/libogg.a -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF
  -DBUILD_TESTING=OFF ${ogg_sizes})
tb_web_source(vorbis_source "libvorbis-*")
set(vorbis_prefix ${TB_WEB_DEPS}/vorbis)
tb_web_cmake_library(vorbis ${vorbis_source} lib/libvorbisfile.a -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON -DOgg_DIR=${ogg_prefix}/lib/cmake/Ogg)
add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED)
target_include_directories(PkgConfig::VORBISFILE INTERFACE ${vorbis_prefix}/include ${ogg_prefix}/include)
target_link_libraries(PkgConfig::VORBISFILE INTERFACE
  ${vorbis_prefix}/lib/libvorbisfile.a ${vorbis_prefix}/lib/libvorbis.a ${ogg_prefix}/lib/libogg.a)
set(VORBISFILE_FOUND TRUE)

# SQLiteCpp and the SQLite amalgamation its Debian source package carries, compiled as part
# of this build. One thread and no loadable extensions: the browser has neither.
tb_web_source(sqlitecpp_source "sqlitecpp-*")
add_library(tb_web_sqlite STATIC ${sqlitecpp_source}/sqlite3/sqlite3.c)
target_include_directories(tb_web_sqlite SYSTEM PUBLIC ${sqlitecpp_source}/sqlite3)
target_compile_definitions(tb_web_sqlite PUBLIC SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(tb_web_sqlite PRIVATE -w)
file(GLOB sqlitecpp_sources ${sqlitecpp_source}/src/*.cpp)
add_library(SQLiteCpp STATIC ${sqlitecpp_sources})
target_include_directories(SQLiteCpp SYSTEM PUBLIC ${sqlitecpp_source}/include)
target_link_libraries(SQLiteCpp PUBLIC tb_web_sqlite)
target_compile_options(SQLiteCpp PRIVATE -w)
set(SQLiteCpp_FOUND TRUE)

# Web requests go through the browser's fetch (platform/net) and MD5 is the engine's own:
# libcurl and OpenSSL are not needed here.
