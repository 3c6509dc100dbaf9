# Shared build settings and the helpers every folder uses.

add_library(kvt_options INTERFACE)
target_compile_options(kvt_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2)
# GCC 12's optimiser reports these inside the standard library's inlined
# string code (false positives; the bounds and sizes it names are past any
# string's), so optimised builds leave them out. Which batches of a unity
# build meet them depends on what is inlined where.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kvt_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-maybe-uninitialized>
    $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
endif()
if(KVT_WERROR)
  target_compile_options(kvt_options INTERFACE -Werror)
endif()
if(KVT_SANITIZE)
  target_compile_options(kvt_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(kvt_options INTERFACE -fsanitize=address,undefined)
endif()
if(KVT_FUZZ)
  # The fuzz targets need the sanitizers everywhere, and libFuzzer's coverage
  # only in the code they run (kvt_fuzz_coverage).
  target_compile_options(kvt_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(kvt_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(kvt_options INTERFACE ${PROJECT_SOURCE_DIR})

set_property(GLOBAL PROPERTY KVT_LIBRARIES "")

# Files whose file-local names (helpers in an anonymous namespace) are also
# defined by another file of their library: a batch would hold both, so they
# are kept out of their library's batches until the names differ or the
# helper is shared, and compiled together in a batch of their own (those of
# KVT_UNITY_APART_TOO, whose names meet another of these, in a second one).
set(KVT_UNITY_ALONE
  core/lookup/StudentIdPath.cpp core/lookup/StudentLookup.cpp core/records/OpenFiles.cpp
  core/settings/PhotoSettings.cpp core/settings/SITEdata.cpp core/settings/SiteRepairs.cpp
  core/settings/StaffFile.cpp core/standing/CallHome.cpp
  entry/posting/PostMinors.cpp entry/posting/PostingKey.cpp
  platform/fs/FileSystem.cpp platform/fs/Names.cpp platform/fs/TextFile.cpp platform/ui/TextBox.cpp
  printing/windows/frmTaskManager.cpp core/records/NoteFiles.cpp
  tools/kill-check/CopyDowns.cpp tools/kill-check/StartUpResort.cpp tools/kill-check/Stations.cpp
  siteeditor/stages/StagesPrint.cpp startup/repairs/RecoveryFiles.cpp)
set(KVT_UNITY_APART_TOO
  core/settings/SiteRepairs.cpp core/standing/CallHome.cpp platform/fs/Names.cpp
  tools/kill-check/Stations.cpp)

# kvt_unity(<target> <sources>...): most of a compile is the headers (Qt's
# and GoogleTest's above all), so a batch of files reads them once. Names
# local to one file must then differ from file to file. Batches hold 32 to
# 63 files: a last batch of a few files would cost a whole batch's headers
# and its copies of the same inline code.
function(kvt_unity target)
  if(NOT KVT_UNITY_BUILD)
    return()
  endif()
  set(batched "")
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST KVT_UNITY_APART_TOO)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_apart2)
    elseif(relative IN_LIST KVT_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_apart)
    else()
      list(APPEND batched ${source})
    endif()
  endforeach()
  list(LENGTH batched count)
  math(EXPR batches "${count} / 32")
  if(batches LESS 1)
    set(batches 1)
  endif()
  math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  set(index 0)
  foreach(source IN LISTS batched)
    math(EXPR batch "${index} / ${size}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# kvt_library(<name> SOURCES ... DEPENDS ...): one subsystem or platform library.
function(kvt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC kvt_options ${ARG_DEPENDS})
    # Most of a compile is the headers (Qt's above all): a batch reads them
    # once. Names local to one file must then differ from file to file.
    kvt_unity(${name} ${ARG_SOURCES})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kvt_options ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KVT_LIBRARIES ${name})
endfunction()

# kvt_test_pch(<target>): the test program compiles with one precompiled
# header of GoogleTest and the standard headers the tests use, made once for
# every test program with the plain flags (those linking Qt have others).
# ccache keeps such a compile only when told to be sloppy about defines and
# times (its manual's steps for precompiled headers).
function(kvt_test_pch target)
  get_target_property(linked ${target} LINK_LIBRARIES)
  if(NOT KVT_TEST_PCH OR linked MATCHES "kvt_platform_qt|Qt[0-9]*::")
    return()
  endif()
  if(NOT TARGET kvt_test_pch)
    set(source ${PROJECT_BINARY_DIR}/tests/kvt_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The test programs' precompiled header is made beside this file.\n")
    add_library(kvt_test_pch OBJECT ${source})
    target_link_libraries(kvt_test_pch PRIVATE kvt_options kvt_testkit GTest::gtest)
    target_precompile_headers(kvt_test_pch PRIVATE
      <gtest/gtest.h> <algorithm> <chrono> <cstdint> <filesystem> <fstream> <functional> <map>
      <memory> <optional> <set> <stdexcept> <string> <utility> <vector>)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # A precompiled header without its time stamp: ccache can keep it.
      target_compile_options(kvt_test_pch PRIVATE -Xclang -fno-pch-timestamp)
    endif()
    kvt_ccache_for_pch(kvt_test_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM kvt_test_pch)
  kvt_ccache_for_pch(${target})
endfunction()

# kvt_ccache_for_pch(<target>): a ccache launcher that may keep a compile
# made with a precompiled header.
function(kvt_ccache_for_pch target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${launcher}")
  endif()
endfunction()

# kvt_test(<name> SOURCES ... DEPENDS ... [ALONE suite ...] [WAITING test ...]
# [COST seconds] [SHARDS n]): one gtest executable registered with CTest;
# each WAITING test (Suite.Name), one that spends most of its time waiting
# on a private network share, runs in an entry of its own
# (<name>.<Name>, to start early: tests/CMakeLists.txt); each ALONE suite
# runs in a process of its own (one that must see the process as it starts,
# such as a printer list). COST: about how long a shard of it runs, so that a
# run without CTest's record of earlier times starts the long shards first.
# SHARDS: how many shards its tests run in (8 unless given).
function(kvt_test name)
  cmake_parse_arguments(ARG "" "COST;SHARDS" "SOURCES;DEPENDS;ALONE;WAITING" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kvt_options kvt_testkit ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  kvt_unity(${name} ${ARG_SOURCES})
  # Once the folder has linked all it will (Qt's flags would not match).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL kvt_test_pch [[${name}]])")
  set(others "")
  foreach(suite IN LISTS ARG_ALONE)
    add_test(NAME ${name}.${suite} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name}.${suite} PROPERTIES ENVIRONMENT "GTEST_FILTER=${suite}.*" LABELS unit)
    if(ARG_COST)
      set_tests_properties(${name}.${suite} PROPERTIES COST ${ARG_COST})
    endif()
    string(APPEND others ":${suite}.*")
  endforeach()
  foreach(test IN LISTS ARG_WAITING)
    string(REGEX REPLACE "^[^.]*[.]" "" entry ${test})
    add_test(NAME ${name}.${entry} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name}.${entry} PROPERTIES ENVIRONMENT "GTEST_FILTER=${test}" LABELS unit)
    string(APPEND others ":${test}")
  endforeach()
  if(others)
    string(SUBSTRING "${others}" 1 -1 others)
    set(others "-${others}")
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 8)
  endif()
  kvt_test_shards(${name} "${others}" "${ARG_COST}" ${ARG_SHARDS})
endfunction()

# The program's tests as CTest tests: a process for each test would cost
# more than most tests take (the sanitizers' start-up), so each program runs
# in shards of its tests (gtest's own sharding). From the build's top
# folder: a compiler cache may hand the compiler source paths relative to
# it, and tests find their fixtures by __FILE__. filter, when not empty, is
# a gtest filter every shard keeps to; cost, when not empty, each shard's
# COST.
function(kvt_test_shards name filter cost shards)
  math(EXPR last "${shards} - 1")
  foreach(i RANGE 0 ${last})
    set(env "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${i}")
    if(filter)
      list(APPEND env "GTEST_FILTER=${filter}")
    endif()
    add_test(NAME ${name}.${i} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name}.${i} PROPERTIES ENVIRONMENT "${env}" LABELS unit)
    if(cost)
      set_tests_properties(${name}.${i} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# kvt_fuzz_coverage(<target>... [WITH_DEPENDENCIES <library>...]): libFuzzer's
# coverage in the given targets, and in the named libraries with every kvt
# library below them. Only there: coverage in code no fuzz target runs (the
# tests, the other subsystems) costs about a third more compile time and
# larger links.
function(kvt_fuzz_coverage)
  cmake_parse_arguments(ARG "" "" "WITH_DEPENDENCIES" ${ARGN})
  set(targets ${ARG_UNPARSED_ARGUMENTS})
  set(pending ${ARG_WITH_DEPENDENCIES})
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST targets OR NOT TARGET ${lib} OR NOT lib MATCHES "^kvt_")
      continue()
    endif()
    list(APPEND targets ${lib})
    kvt_linked_libraries(${lib} linked)
    if(linked)
      list(APPEND pending ${linked})
    endif()
  endwhile()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# kvt_linked_libraries(<target> <var>): what the library links, whatever its kind.
function(kvt_linked_libraries lib var)
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(linked ${lib} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(linked ${lib} LINK_LIBRARIES)
  endif()
  set(${var} "${linked}" PARENT_SCOPE)
endfunction()

# The build refuses any library outside platform/qt that links Qt.
function(kvt_check_no_qt_outside_platform_qt)
  get_property(libs GLOBAL PROPERTY KVT_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib STREQUAL "kvt_platform_qt")
      continue()
    endif()
    kvt_linked_libraries(${lib} linked)
    if(linked AND linked MATCHES "Qt[0-9]*::|kvt_platform_qt")
      message(FATAL_ERROR "${lib} links Qt; only platform/qt may")
    endif()
  endforeach()
endfunction()

# KVT links every library: a name defined twice (a type in two folders, a
# function in two libraries) is one the linker keeps a single copy of, so
# the test refuses it (cmake/CheckOneDefinition.sh).
function(kvt_test_one_definition)
  get_property(libs GLOBAL PROPERTY KVT_LIBRARIES)
  set(files "")
  foreach(lib IN LISTS libs)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND files $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  add_test(NAME one_definition_of_each_name
    COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/CheckOneDefinition.sh ${PROJECT_SOURCE_DIR} ${files})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/KvtLayers.cmake)

# kvt_layer_owner(<library> <var>): the working subsystem or companion whose
# library or part (kvt_<folder>_<part>) this is; empty for any other.
function(kvt_layer_owner lib var)
  set(owner "")
  foreach(folder IN LISTS KVT_WORKING_SUBSYSTEMS KVT_COMPANIONS)
    if(lib MATCHES "^kvt_${folder}(_[a-z]+)?$")
      set(owner ${folder})
    endif()
  endforeach()
  set(${var} "${owner}" PARENT_SCOPE)
endfunction()

# kvt_linked_closure(<target> <var>): every KVT library the target links,
# directly or through another.
function(kvt_linked_closure target var)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    kvt_linked_libraries(${current} linked)
    foreach(lib IN LISTS linked)
      if(lib MATCHES "^kvt_" AND TARGET ${lib} AND NOT lib IN_LIST seen)
        list(APPEND seen ${lib})
        list(APPEND todo ${lib})
      endif()
    endforeach()
  endwhile()
  set(${var} "${seen}" PARENT_SCOPE)
endfunction()

# The working subsystems and the companions stand side by side on core: each
# library of theirs, parts too, links only core, state, the platform and its
# own parts (kvt_<folder>_<part>); a companion program links nothing else,
# through any library; and no source of one includes another's header
# (cmake/CheckSideBySideIncludes.cmake). They meet through the ports
# (state/ports/); start-up and the programs compose them.
function(kvt_check_working_subsystems_side_by_side)
  set(base "options|core|state|platform|platform_[a-z]+")
  get_property(libs GLOBAL PROPERTY KVT_LIBRARIES)
  foreach(lib IN LISTS libs)
    kvt_layer_owner(${lib} owner)
    if(NOT owner)
      continue()
    endif()
    kvt_linked_libraries(${lib} linked)
    foreach(other IN LISTS linked)
      if(other MATCHES "^kvt_" AND NOT other MATCHES "^kvt_(${base}|${owner}_[a-z]+)$")
        message(FATAL_ERROR "${lib} links ${other}; a working subsystem or companion links only kvt_core, "
                            "kvt_state, kvt_platform and its own parts and reaches the others through their ports")
      endif()
    endforeach()
  endforeach()
  foreach(entry IN LISTS KVT_COMPANION_PROGRAMS)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 program)
    list(GET entry 1 owner)
    if(NOT TARGET ${program})
      continue()
    endif()
    kvt_linked_closure(${program} linked)
    foreach(other IN LISTS linked)
      if(NOT other MATCHES "^kvt_(${base}|${owner}|${owner}_[a-z]+)$")
        message(FATAL_ERROR "${program} links ${other}; a companion program links only its own library, "
                            "kvt_core, kvt_state and kvt_platform")
      endif()
    endforeach()
  endforeach()
  set(ROOT ${PROJECT_SOURCE_DIR})
  include(${PROJECT_SOURCE_DIR}/cmake/CheckSideBySideIncludes.cmake)
endfunction()

# kvt_folder_library(<name> <folder> [RECURSE] DEPENDS ...):
# a library of every .cpp in <folder> (below it too with RECURSE: a subsystem
# sorts its files into sub-folders), header-only when there is none.
function(kvt_folder_library name folder)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  kvt_library(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS})
endfunction()

# kvt_folder_test(<name> <folder> DEPENDS ... [ALONE ...] [WAITING ...]
# [COST seconds] [SHARDS n]): one test executable of every .cpp in <folder>
# and below it; nothing when the folder has none yet.
function(kvt_folder_test name folder)
  cmake_parse_arguments(ARG "" "COST;SHARDS" "DEPENDS;ALONE;WAITING" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    kvt_test(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS} ALONE ${ARG_ALONE} WAITING ${ARG_WAITING}
             COST "${ARG_COST}"
             SHARDS "${ARG_SHARDS}")
  endif()
endfunction()
