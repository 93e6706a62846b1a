# Builds every layer probe at once, going on past failures, and checks that each one
# failed on exactly the header it includes. Then reads every include of the sources:
# one by a path that climbs out of its folder ("../") or starts at the root reaches
# past the layers' include folders, and compiles where it must not.
# Usage: -DBUILD=dir -DSOURCE=dir -DPROBES=name=header,...
string(REPLACE "," ";" probes "${PROBES}")
set(targets "")
foreach(probe IN LISTS probes)
  string(REGEX REPLACE "=.*" "" name "${probe}")
  list(APPEND targets --target layer_probe_${name})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} ${targets} -- -k 0
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE built)
set(failed 0)
foreach(probe IN LISTS probes)
  string(REGEX REPLACE "=.*" "" name "${probe}")
  string(REGEX REPLACE ".*=" "" header "${probe}")
  # gcc and clang word the missing include differently.
  if(out MATCHES "layer_probes/${name}\\.cpp[^\n]*(${header}: No such file|'${header}' file not found)")
    message(STATUS "ok: ${name}: cannot include ${header}")
  else()
    message(STATUS "FAIL: ${name}: the include of ${header} did not fail as it must")
    set(failed 1)
  endif()
endforeach()
if(built EQUAL 0 OR failed)
  message(FATAL_ERROR "a layer reaches what it must not\n${out}")
endif()

# The includes of `files` that leave their folder, as "file: include" lines.
function(includes_leaving result)
  set(found "")
  foreach(file IN LISTS ARGN)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*).*" "\\1" path "${line}")
      if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
        list(APPEND found "${file}: ${path}")
      endif()
    endforeach()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# The reading itself must catch what a core file could write.
set(probe ${BUILD}/layer_probes/relative/core/Probe.cpp)
file(WRITE ${probe} "#include \"TControl.h\"\n#include \"../controls/common/TLabel.h\"\n")
includes_leaving(caught ${probe})
if(caught MATCHES "TLabel\\.h" AND NOT caught MATCHES "TControl\\.h")
  message(STATUS "ok: relative_probe: the include of ../controls/common/TLabel.h is refused")
else()
  message(FATAL_ERROR "the reading of includes misses ../controls/common/TLabel.h: ${caught}")
endif()

file(GLOB_RECURSE sources ${SOURCE}/components/*.cpp ${SOURCE}/components/*.h ${SOURCE}/mainform/*.cpp
  ${SOURCE}/mainform/*.h ${SOURCE}/app/*.cpp ${SOURCE}/tools/*.cpp ${SOURCE}/tools/*.h ${SOURCE}/tests/*.cpp
  ${SOURCE}/tests/*.h ${SOURCE}/bench/*.cpp ${SOURCE}/bench/*.h ${SOURCE}/fuzz/*.cpp)
list(LENGTH sources count)
includes_leaving(leaving ${sources})
if(leaving)
  string(REPLACE ";" "\n  " leaving "${leaving}")
  message(FATAL_ERROR "includes that leave their folder (name the layer instead, as \"core/TControl.h\"):\n  ${leaving}")
endif()
message(STATUS "ok: no include of ${count} sources leaves its folder")
