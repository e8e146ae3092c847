# Shared helpers for the project's CMake files.

# Every source of a folder, found again when files are added (CONFIGURE_DEPENDS).
function(ardentix_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Adds every subfolder of the current folder that has its own CMakeLists.txt.
function(ardentix_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ardentix_test(NAME SOURCES ... LIBS ...): one GoogleTest binary, one CTest entry.
# Tests run with their own registry file and the virtual clock, never touching the user's.
function(ardentix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ARDENTIX_HIVE=${CMAKE_BINARY_DIR}/testhives/${name}.hive;ARDENTIX_TESTING=1"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# ardentix_bench(NAME SOURCES ... LIBS ...)
function(ardentix_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# ardentix_fuzz(NAME SOURCES ... LIBS ...): a libFuzzer target; fuzz/run.sh runs each one.
function(ardentix_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY ARDENTIX_FUZZ_TARGETS ${name})
endfunction()
