# Each folder of src/platform and the game is a library whose sources are the files in
# it, so adding a file never means editing a build script. A wrong include across
# layers fails to link instead of slipping in.
#
# `name` is what others link: an interface that pulls the whole archive `name_lib` in,
# because components and assets register themselves with static registrars that no
# other object file refers to.
function(tb_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  if(sources)
    add_library(${name}_lib STATIC ${sources})
    target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name}_lib PUBLIC ${ARG_DEPS})
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_lib>")
  endif()
endfunction()

# Compile definitions and options for a module go on its _lib when it has sources.
function(tb_module_definitions name)
  if(TARGET ${name}_lib)
    target_compile_definitions(${name}_lib PUBLIC ${ARGN})
  else()
    target_compile_definitions(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per folder of tests/: tests/platform/core -> test_platform_core.
function(tb_test_folder dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tb_testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TB_BUILD_DIR=${PROJECT_BINARY_DIR}" ${ARG_PROPERTIES})
  # Also compiled in, so a test program started by hand finds the same folders.
  target_compile_definitions(${name} PRIVATE TB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TB_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
