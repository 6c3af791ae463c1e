# Each folder of src/platform and the game is a library whose sources are the files in
# it, so adding a file never means editing a build script.
#
# `name` is what others link: an interface that pulls the whole archive `name_lib` in,
# because components and assets register themselves with static registrars that no
# other object file refers to.
#
# A library compiles against a view of the source tree that holds only the folders it
# may include (SEES, folders below src/; the engine layer alone unless named), so an
# include that runs back up a floor is a compile error naming the missing header.
function(tb_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SEES" ${ARGN})
  if(NOT ARG_SEES)
    set(ARG_SEES platform)
  endif()
  tb_include_view(view ${name} ${ARG_SEES})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${view})
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  if(sources)
    add_library(${name}_lib STATIC ${sources})
    target_include_directories(${name}_lib PUBLIC ${view})
    target_link_libraries(${name}_lib PUBLIC ${ARG_DEPS})
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_lib>")
  endif()
endfunction()

# Makes build/include-views/<name>/<folder> a link to src/<folder> for each folder, and
# returns the view's root in `out`.
function(tb_include_view out name)
  set(root ${PROJECT_BINARY_DIR}/include-views/${name})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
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
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/LeakCheckOptions.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tb_testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TB_BUILD_DIR=${PROJECT_BINARY_DIR}" ${ARG_PROPERTIES})
  # Also compiled in, so a test program started by hand finds the same folders.
  target_compile_definitions(${name} PRIVATE TB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TB_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
