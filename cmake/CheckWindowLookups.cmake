# Fails when a source names a window that a class of another folder names
# itself: a look-up by that name (ExistingWindow, forms->Existing, Get) is a
# side channel the include check cannot see. Another subsystem's window is
# reached through that subsystem's port (state/ports/), the main window
# through kMainWindowName (core/windows/WindowNames.h).
#
# The table of window names and their folders is read from the tree: each
# kName a class of a subsystem, companion or composer gives itself
# ("frmX", or a name of core/windows/WindowNames.h) and each window
# registered there under a quoted name. The shared windows of core/ are
# everyone's. Every source outside tests/, bench/, fuzz/ and platform/
# (harnesses stand windows in under any name; platform knows no window) is
# then read for a quoted name of a window of another folder; a line that is
# only a comment does not count. Run as a script (ROOT: the source folder).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KvtLayers.cmake)
set(kvt_owners ${KVT_WORKING_SUBSYSTEMS} ${KVT_COMPANIONS} ${KVT_COMPOSERS})

# What a source may name outside the window's folder, and why.
set(kvt_allowed
    # kMainWindowName itself: the one way to the main window.
    "core/windows/WindowNames.h=frmMain"
    # The settings value that marks the import wizard's mode, not a look-up.
    "core/services/SchoolMode.cpp=frmImport")

set(kvt_names_file ${ROOT}/core/windows/WindowNames.h)
set(kvt_name_constants "")
if(EXISTS ${kvt_names_file})
  file(STRINGS ${kvt_names_file} kvt_lines REGEX "constexpr[^=]*k[A-Za-z]+ = \"[A-Za-z0-9_]+\"")
  foreach(kvt_line IN LISTS kvt_lines)
    string(REGEX REPLACE ".*(k[A-Za-z]+) = \"([A-Za-z0-9_]+)\".*" "\\1=\\2" kvt_pair "${kvt_line}")
    list(APPEND kvt_name_constants ${kvt_pair})
  endforeach()
endif()

set(kvt_windows "")  # name=folder
macro(kvt_add_window name folder where)
  set(kvt_known "")
  foreach(kvt_entry IN LISTS kvt_windows)
    if(kvt_entry MATCHES "^${name}=(.*)$")
      set(kvt_known ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(kvt_known AND NOT kvt_known STREQUAL "${folder}")
    message(FATAL_ERROR "the window name ${name} is given in ${kvt_known}/ and in ${where}; a name has one owner")
  elseif(NOT kvt_known)
    list(APPEND kvt_windows "${name}=${folder}")
  endif()
endmacro()

foreach(kvt_folder IN LISTS kvt_owners)
  file(GLOB_RECURSE kvt_sources RELATIVE ${ROOT} ${ROOT}/${kvt_folder}/*.h ${ROOT}/${kvt_folder}/*.cpp)
  foreach(kvt_source IN LISTS kvt_sources)
    file(STRINGS ${ROOT}/${kvt_source} kvt_lines
         REGEX "kName = (\"[A-Za-z0-9_]+\"|k[A-Za-z]+)|forms(->|\\.)Register\\(\"[A-Za-z0-9_]+\"")
    foreach(kvt_line IN LISTS kvt_lines)
      if(kvt_line MATCHES "kName = \"([A-Za-z0-9_]+)\"")
        kvt_add_window(${CMAKE_MATCH_1} ${kvt_folder} ${kvt_source})
      elseif(kvt_line MATCHES "kName = (k[A-Za-z]+)")
        set(kvt_constant ${CMAKE_MATCH_1})
        foreach(kvt_pair IN LISTS kvt_name_constants)
          if(kvt_pair MATCHES "^${kvt_constant}=(.*)$")
            kvt_add_window(${CMAKE_MATCH_1} ${kvt_folder} ${kvt_source})
          endif()
        endforeach()
      endif()
      if(kvt_line MATCHES "forms(->|\\.)Register\\(\"([A-Za-z0-9_]+)\"")
        kvt_add_window(${CMAKE_MATCH_2} ${kvt_folder} ${kvt_source})
      endif()
    endforeach()
  endforeach()
endforeach()

set(kvt_names "")
foreach(kvt_entry IN LISTS kvt_windows)
  string(REGEX REPLACE "=.*" "" kvt_name ${kvt_entry})
  list(APPEND kvt_names ${kvt_name})
endforeach()
if(NOT kvt_names)
  message(FATAL_ERROR "no window names found under ${ROOT}: the check would pass on anything")
endif()
list(JOIN kvt_names "|" kvt_pattern)

set(kvt_offenders "")
file(GLOB_RECURSE kvt_sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
foreach(kvt_source IN LISTS kvt_sources)
  if(kvt_source MATCHES "^(tests|bench|fuzz|platform|build[^/]*|\\.[^/]*)/")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" kvt_here ${kvt_source})
  file(STRINGS ${ROOT}/${kvt_source} kvt_lines REGEX "\"(${kvt_pattern})\"")
  foreach(kvt_line IN LISTS kvt_lines)
    if(kvt_line MATCHES "^[ \t]*//")
      continue()
    endif()
    foreach(kvt_entry IN LISTS kvt_windows)
      string(REPLACE "=" ";" kvt_entry ${kvt_entry})
      list(GET kvt_entry 0 kvt_name)
      list(GET kvt_entry 1 kvt_owner)
      if(kvt_owner STREQUAL kvt_here OR NOT kvt_line MATCHES "\"${kvt_name}\"")
        continue()
      endif()
      if("${kvt_source}=${kvt_name}" IN_LIST kvt_allowed)
        continue()
      endif()
      string(STRIP "${kvt_line}" kvt_line)
      list(APPEND kvt_offenders "${kvt_source}: \"${kvt_name}\" (a window of ${kvt_owner}/): ${kvt_line}")
    endforeach()
  endforeach()
endforeach()
if(kvt_offenders)
  list(JOIN kvt_offenders "\n  " kvt_offenders)
  message(FATAL_ERROR "a source names a window of another folder; reach it through its subsystem's port "
                      "(state/ports/), the main window through kMainWindowName:\n  ${kvt_offenders}")
endif()
list(LENGTH kvt_names kvt_count)
message(STATUS "no source names a window of another folder (${kvt_count} windows known)")
