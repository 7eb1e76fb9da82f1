# quirp_package(target zip program): assets beside the program in bin/, and a zip holding one
# folder quirp/ with the stripped program and the assets, so unpacking makes no mess.
function(quirp_package target zip program)
  if(NOT QUIRP_ASSET_DIR)
    message(FATAL_ERROR "QUIRP_ASSET_DIR must name a host build's generated/ folder")
  endif()
  if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "no strip program for this toolchain (CMAKE_STRIP)")
  endif()
  set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(stage ${CMAKE_BINARY_DIR}/package/${target})
  add_custom_target(${target}_assets ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${QUIRP_ASSET_DIR} -DDST=${bin} -P ${CMAKE_SOURCE_DIR}/cmake/copy_assets.cmake
    VERBATIM)
  # bin/ keeps the program with its symbols for debugging and the instruction checks.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/quirp
    COMMAND ${CMAKE_COMMAND} -DSRC=${QUIRP_ASSET_DIR} -DDST=${stage}/quirp -P ${CMAKE_SOURCE_DIR}/cmake/copy_assets.cmake
    COMMAND ${CMAKE_STRIP} -o ${stage}/quirp/${program} $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${zip} --format=zip quirp
    DEPENDS ${target} ${target}_assets
    VERBATIM)
  add_custom_target(${target}_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${zip})
endfunction()
