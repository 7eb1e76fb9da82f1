# quirp_package(target zip program): assets beside the program in bin/, and a zip of both.
function(quirp_package target zip program)
  if(NOT QUIRP_ASSET_DIR)
    message(FATAL_ERROR "QUIRP_ASSET_DIR must name a host build's generated/ folder")
  endif()
  set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(stage ${CMAKE_BINARY_DIR}/package/${target})
  add_custom_target(${target}_assets ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${QUIRP_ASSET_DIR} -DDST=${bin} -P ${CMAKE_SOURCE_DIR}/cmake/copy_assets.cmake
    VERBATIM)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -DSRC=${QUIRP_ASSET_DIR} -DDST=${stage} -P ${CMAKE_SOURCE_DIR}/cmake/copy_assets.cmake
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${stage}/${program}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${zip} --format=zip .
    DEPENDS ${target} ${target}_assets
    VERBATIM)
  add_custom_target(${target}_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${zip})
endfunction()
