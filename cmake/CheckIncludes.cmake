# The include rule of the layers: a source may include project headers only from the folders its
# library may use (its own and those of the libraries it depends on). Used at configure time by
# ZelvaneLibraries.cmake and, as a script, by the test that shows a breach stops the configure:
#   cmake -DRULES=<file listing the allowed folders> -DSOURCE=<file> -P CheckIncludes.cmake

cmake_policy(SET CMP0057 NEW)

function(zelvane_check_includes name allowed)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"(.+)/[^/]+\"" matched "${line}")
      if(NOT matched)
        message(FATAL_ERROR "${src}: ${line} does not name its path from the source root")
      endif()
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        message(FATAL_ERROR "${src}: ${line} reaches into ${CMAKE_MATCH_1}, "
                            "which ${name} does not depend on (it may use: ${allowed})")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND RULES AND SOURCE)
  file(STRINGS ${RULES} rules)
  list(POP_FRONT rules name)
  zelvane_check_includes(${name} "${rules}" ${SOURCE})
  message(STATUS "${SOURCE}: every include is allowed in ${name}")
endif()
