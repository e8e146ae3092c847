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
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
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

# ardentix_resources(TARGET SCRIPT.rc [BUNDLE NAME]): compiles a resource script with the
# project's resource compiler at build time and adds the generated source to TARGET. The
# resources belong to the module TARGET ends up in (or to the program, for an executable);
# with BUNDLE they form a resource-only module of that name instead. A static library passes a
# reference on to whatever links it, so the resources are never dropped by the linker.
function(ardentix_resources target script)
  cmake_parse_arguments(R "" "BUNDLE" "" ${ARGN})
  get_filename_component(abs ${script} ABSOLUTE)
  get_filename_component(stem ${script} NAME_WE)
  string(MAKE_C_IDENTIFIER "ardentix_resources_${target}_${stem}" symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  set(extra)
  if(R_BUNDLE)
    set(extra --bundle ${R_BUNDLE})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ardentix_rc --cpp ${CMAKE_CXX_COMPILER}
            -I ${CMAKE_SOURCE_DIR}/platform/include -I ${CMAKE_SOURCE_DIR}/afx/include
            --symbol ${symbol} ${extra} --depfile ${out}.d -o ${out} ${abs}
    DEPENDS ardentix_rc ${abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=${symbol}")
  endif()
endfunction()
