# Fails when a source of a working subsystem or a companion includes a header
# of another of them or of a folder that composes them, or when core or state
# includes any of those. What two share lives in core; a call goes through a
# port. Run as a script (ROOT: the source folder) and at configure time.
include(${CMAKE_CURRENT_LIST_DIR}/KvtLayers.cmake)
set(kvt_above ${KVT_WORKING_SUBSYSTEMS} ${KVT_COMPANIONS} ${KVT_COMPOSERS})
set(kvt_offenders "")
foreach(kvt_folder IN LISTS KVT_WORKING_SUBSYSTEMS KVT_COMPANIONS ITEMS core state)
  set(kvt_refused ${kvt_above})
  list(REMOVE_ITEM kvt_refused ${kvt_folder})
  if(kvt_folder STREQUAL "state")
    list(APPEND kvt_refused core)
  endif()
  list(JOIN kvt_refused "|" kvt_pattern)
  file(GLOB_RECURSE kvt_sources RELATIVE ${ROOT} ${ROOT}/${kvt_folder}/*.h ${ROOT}/${kvt_folder}/*.cpp)
  foreach(kvt_source IN LISTS kvt_sources)
    file(STRINGS ${ROOT}/${kvt_source} kvt_hits
         REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${kvt_pattern})/")
    foreach(kvt_hit IN LISTS kvt_hits)
      string(STRIP "${kvt_hit}" kvt_hit)
      list(APPEND kvt_offenders "${kvt_source}: ${kvt_hit}")
    endforeach()
  endforeach()
endforeach()
if(kvt_offenders)
  list(JOIN kvt_offenders "\n  " kvt_offenders)
  message(FATAL_ERROR "a working subsystem, companion, core or state includes a header it may not "
                      "(share it through core or reach it through a port):\n  ${kvt_offenders}")
endif()
message(STATUS "no working subsystem or companion includes another's header")
