# Each core folder is a static library of its own. Its sources may include only headers of their
# own folder and of the libraries it depends on (directly or through them): a sideways include stops
# the build at the configure step, which reruns whenever one of these sources changes.
function(zelvane_core_library name dir)
  cmake_parse_arguments(L "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)

  set(allowed ${dir})
  foreach(dep IN LISTS L_DEPENDS)
    get_property(dep_dirs TARGET ${dep} PROPERTY ZELVANE_CORE_DIRS)
    list(APPEND allowed ${dep_dirs})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(TARGET ${name} PROPERTY ZELVANE_CORE_DIRS ${allowed})

  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  foreach(src IN LISTS sources)
    file(STRINGS ${src} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"(.+)/[^/]+\"" matched "${line}")
      if(matched AND NOT CMAKE_MATCH_1 IN_LIST allowed)
        message(FATAL_ERROR "${src}: ${line} reaches into ${CMAKE_MATCH_1}, "
                            "which ${name} does not depend on (it may use: ${allowed})")
      endif()
    endforeach()
  endforeach()

  set_property(GLOBAL APPEND PROPERTY ZELVANE_CORE_LIBRARIES ${name})
  target_link_libraries(zelvane_core INTERFACE ${name})
endfunction()
