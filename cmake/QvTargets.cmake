# Helpers that keep every folder's CMakeLists to one line: a library per folder of common/,
# a test executable per folder of tests/, a benchmark per file of bench/.

# The standard and Boost headers that nearly every source of the core includes: the design's shared
# and weak pointers, its paths and uuids, and the containers, strings and locks under them, parsed
# once per library and test executable instead of once per source. No Qt, CImg, FFmpeg or other
# outside header goes here, so a source of the core sees nothing it could not include itself.
set(QV_PRECOMPILED_HEADERS
  <algorithm> <atomic> <functional> <map> <memory> <mutex> <sstream> <string> <unordered_map> <vector>
  <boost/enable_shared_from_this.hpp> <boost/filesystem/path.hpp> <boost/make_shared.hpp>
  <boost/shared_ptr.hpp> <boost/uuid/uuid.hpp> <boost/weak_ptr.hpp>)
# Below this many sources the header costs more to precompile than it saves.
set(QV_PRECOMPILE_MIN_SOURCES 4)

# qv_add_pch_host(<name> [TEST])
# A target compiled only for its precompiled header, which the libraries (or, with TEST, the test
# programs, which compile unoptimised and so see other definitions in the headers) reuse: a header
# of each target was 78 MB of the plain build's disk apiece and a compile of its own. Made in the
# folder above the targets that reuse it, so that it sees the definitions they all see and no other.
function(qv_add_pch_host name)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT QV_PCH)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled for its precompiled header only.\n")
  add_library(${name} OBJECT ${source})
  if(ARG_TEST)
    target_precompile_headers(${name} PRIVATE ${QV_PRECOMPILED_HEADERS} <gtest/gtest.h>)
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE GTest::gtest)
  else()
    target_precompile_headers(${name} PRIVATE ${QV_PRECOMPILED_HEADERS})
  endif()
endfunction()

# qv_precompile_headers(<target> [TEST] SOURCES <sources>...)
# Gives a target of enough sources the precompiled headers above (a test program GoogleTest's too),
# unless QV_PCH is off.
function(qv_precompile_headers target)
  cmake_parse_arguments(ARG "TEST" "" "SOURCES" ${ARGN})
  list(LENGTH ARG_SOURCES nSources)
  if(NOT QV_PCH OR nSources LESS QV_PRECOMPILE_MIN_SOURCES)
    return()
  endif()
  if(ARG_TEST)
    target_precompile_headers(${target} REUSE_FROM qv_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM qv_pch_libraries)
  endif()
endfunction()

# Most of a source's compile time goes to the headers it includes: compiled in batches of eight, one
# translation unit each (a unity build), a library's or test program's sources parse them once a batch,
# about half the compile time of a cold build on two cores. A source whose file-local names (an
# anonymous namespace's helpers, a static table) clash with a neighbour's in one unit, or that needs its
# headers in an order of its own, is compiled alone: cmake/QvUnitySeparate.cmake lists them.
option(QV_UNITY "Compile the libraries' and tests' sources in batches (unity build)" ON)
set(QV_UNITY_BATCH_SIZE 8)
include(${CMAKE_CURRENT_LIST_DIR}/QvUnitySeparate.cmake)

# qv_unity_build(<target> <sources>...)
function(qv_unity_build target)
  if(NOT QV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
  # A batch includes its sources as gcc includes headers, and gcc then takes a class of one source
  # that holds a type of that source's anonymous namespace for a header's, which it warns of.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST QV_UNITY_SEPARATE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# qv_add_library(<name> [SUBFOLDERS <folders>...] [DEPENDS <libs>...])
# Builds every .cpp of the calling folder, and of the sub-folders named, into the static library
# <name>. Headers are included from common/ ("maths/MMATRIXH.h", "generic/slide/GGENERIC_SLIDE.h"),
# so the folders are part of every include.
function(qv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE;SUBFOLDERS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_SUBFOLDERS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    # A layer whose first source has not landed yet: nothing to compile, but it can be linked.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/common)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/common)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
  qv_precompile_headers(${name} SOURCES ${sources})
  qv_unity_build(${name} ${sources})
endfunction()

# qv_add_test(<folder> DEPENDS <libs>... [SHUFFLE_SHARDS <n>] [SANITIZE_SHARDS <m>])
# One test executable per folder of tests/, every .cpp in it. In the plain build each GoogleTest case
# is its own CTest test, and the whole binary also runs in n shuffled shares; in the sanitizer build
# the binary runs in m shuffled shares only (qv_add_shuffle_test). Without QV_UNIT_TESTS nothing is
# built: the plain pass of the test command runs the front-end scripts only.
function(qv_add_test folder)
  cmake_parse_arguments(ARG "" "SHUFFLE_SHARDS;SANITIZE_SHARDS" "DEPENDS;LABELS" ${ARGN})
  if(NOT QV_UNIT_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} qv_testsupport GTest::gtest GTest::gmock)
  # Every test source includes GoogleTest, the heaviest header a test parses.
  qv_precompile_headers(${exe} TEST SOURCES ${sources})
  # A test's own code is fixtures and assertions: optimising its expanded GoogleTest macros took two
  # thirds of the optimised build's compile time, while the code under test is in the libraries,
  # built as the program ships it.
  target_compile_options(${exe} PRIVATE -O0)
  qv_unity_build(${exe} ${sources})
  qv_discover_tests(${exe} LABELS ${folder} ${ARG_LABELS})
  qv_add_shuffle_test(${folder} ${exe} SHARDS ${ARG_SHUFFLE_SHARDS} SANITIZE_SHARDS ${ARG_SANITIZE_SHARDS})
endfunction()

# qv_discover_tests(<executable> LABELS <labels>... [ENVIRONMENT <variables>...])
# Makes the CTest tests of a GoogleTest executable, run from the source folder: one per case, each in
# a process of its own. Not in the sanitizer build, which runs its cases in shuffled shares: a process
# of an instrumented binary costs about a fifth of a second to start (relocating and faulting in its
# coverage tables), which over every case was a third of that pass.
function(qv_discover_tests exe)
  cmake_parse_arguments(ARG "" "" "LABELS;ENVIRONMENT" ${ARGN})
  if(QV_SANITIZE)
    return()
  endif()
  list(REMOVE_ITEM ARG_LABELS "")
  set(props LABELS "${ARG_LABELS}")
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${exe} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES ${props} DISCOVERY_TIMEOUT 60)
endfunction()

# qv_add_shuffle_test(<name> <executable> [SHARDS <n>] [SANITIZE_SHARDS <m>] [ENVIRONMENT <vars>...])
# Runs a test executable's cases in one process a share, in a shuffled order, so that a case which
# passes only after, or only without, another one fails here. The binary is split into n shares
# (m under the sanitizers, 2 unless given), each a shuffled part of the cases, so that on a small
# machine no single test is the run's tail. In the sanitizer build these shares are the unit tests'
# one run: every case under the sanitizers, in an order that finds what depends on order.
function(qv_add_shuffle_test name exe)
  cmake_parse_arguments(ARG "" "SHARDS;SANITIZE_SHARDS" "ENVIRONMENT" ${ARGN})
  if(QV_SANITIZE)
    set(shards ${ARG_SANITIZE_SHARDS})
    if(NOT shards)
      set(shards 2)
    endif()
  else()
    set(shards ${ARG_SHARDS})
    if(NOT shards)
      set(shards 1)
    endif()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(test ${name}.whole_binary_in_random_order)
    set(environment ${ARG_ENVIRONMENT})
    if(shards GREATER 1)
      set(test ${test}.${shard})
      list(APPEND environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${test} COMMAND ${exe} --gtest_shuffle --gtest_random_seed=7 --gtest_brief=1
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${test} PROPERTIES LABELS "shuffle;${name}" TIMEOUT 600)
    if(environment)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()

# qv_add_bench(<name> SOURCES <files>... DEPENDS <libs>...)
function(qv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# qv_keep_process_state(<library> <layer>)
# A layer's process-state reset registers itself from a static registrar that nothing calls, which a
# static library would leave out of the program. Every program that links the layer is told to
# need the registrar's symbol (qvProcessState_<layer>), so the reset is in it.
function(qv_keep_process_state library layer)
  target_link_options(${library} INTERFACE "LINKER:--undefined=qvProcessState_${layer}")
endfunction()
