# Every third-party library the project links. The Debian packages behind them are
# listed once, in scripts/setup. The browser build has its own list.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

# Optional at configure time so a module can be built where a package is still missing;
# the modules that need them check the *_FOUND flags.
find_package(SDL2 CONFIG)
find_package(Bullet)
find_package(OpenAL)
find_package(CURL)
find_package(OpenSSL)
find_package(SQLiteCpp)
pkg_check_modules(GLES IMPORTED_TARGET glesv2)
pkg_check_modules(EGL IMPORTED_TARGET egl)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(VORBISFILE IMPORTED_TARGET vorbisfile)
find_package(Freetype)
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)

if(TB_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TB_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
