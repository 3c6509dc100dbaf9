# Fails when a source in platform/ includes a header of a layer above it.
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(offenders "")
foreach(f IN LISTS sources)
  file(STRINGS ${ROOT}/${f} hits
       REGEX "^[ \t]*#[ \t]*include[ \t]*\"(data|state|core|startup|programs|recordscreen|printing|entry|sharing|groups|roster|analysis|siteeditor|maintenance|keyward|updater|launcher|kvt)/")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "platform/ includes a layer above it: ${offenders}")
endif()
message(STATUS "platform/ includes nothing above it")
