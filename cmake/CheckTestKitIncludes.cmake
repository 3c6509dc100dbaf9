# Fails when bench/ or tools/ reach into tests/ past the test kit
# (tests/support/, spelled "tests/support/X.h"), when either includes by a
# climbing path ("../"), or when a test includes a header of bench/: what
# tests, benchmarks and tools share lives in the kit. Run as a script (ROOT:
# the source folder).
set(offenders "")
foreach(folder bench tools tests)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(hit IN LISTS hits)
      string(STRIP "${hit}" hit)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]*).*$" "\\1" path "${hit}")
      if(folder STREQUAL "tests")
        set(refused "^(\\.\\./)*bench/")
      elseif(path MATCHES "^tests/support/")
        continue()
      else()
        set(refused "^\\.\\./|^tests/")
      endif()
      if(path MATCHES "${refused}")
        list(APPEND offenders "${source}: ${hit}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " offenders)
  message(FATAL_ERROR "an include past the test kit (bench/ and tools/ reach tests/ only through "
                      "\"tests/support/X.h\", never by \"../\"; tests include nothing of bench/):\n  ${offenders}")
endif()
message(STATUS "tests, benchmarks and tools meet only in the test kit")
