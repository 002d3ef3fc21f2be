# geopane_add_resources(<target> MODULE <name> FILES <files...>)
#
# Embeds resource table files (*.res) and the image files they name into
# <target>: a generated .cpp holds the bytes and registers them as resource
# module <name> when the binary loads (afx/resources/ResourceRegistry.h), and defines the
# binary's own afx::ThisBinaryResourceModule() (afx/resources/CResourceHandle.h). Files
# are known by their path relative to the source tree. Editing any of them
# regenerates the .cpp. One module per target.
set(GEOPANE_RESOURCE_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/GenerateResourceSource.cmake)

function(geopane_add_resources target)
  cmake_parse_arguments(R "" "MODULE" "FILES" ${ARGN})
  if(NOT R_MODULE MATCHES "^[A-Za-z0-9_.-]+$")
    message(FATAL_ERROR "geopane_add_resources(${target}): MODULE must be a plain name, got '${R_MODULE}'")
  endif()
  if(NOT R_FILES)
    message(FATAL_ERROR "geopane_add_resources(${target}): no FILES")
  endif()
  get_target_property(embedded ${target} GEOPANE_RESOURCE_MODULE)
  if(embedded)
    message(FATAL_ERROR "geopane_add_resources(${target}): the target already embeds module '${embedded}'")
  endif()
  set_target_properties(${target} PROPERTIES GEOPANE_RESOURCE_MODULE ${R_MODULE})

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(application 1)
  else()
    set(application 0)
  endif()

  set(inputs "")
  foreach(file IN LISTS R_FILES)
    get_filename_component(path ${file} ABSOLUTE)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "geopane_add_resources(${target}): no file ${path}")
    endif()
    list(APPEND inputs ${path})
  endforeach()
  # The generator script receives the list with '|' separators: ';' would split the argument.
  string(REPLACE ";" "|" input_arg "${inputs}")

  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DMODULE=${R_MODULE} -DAPPLICATION=${application}
            -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -DINPUTS=${input_arg} -P ${GEOPANE_RESOURCE_GENERATOR}
    DEPENDS ${inputs} ${GEOPANE_RESOURCE_GENERATOR}
    COMMENT "Embedding resource module ${R_MODULE} into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
