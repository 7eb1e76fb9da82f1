# quirp: the desktop game on the SDL2 back end; lands in bin/ beside the generated assets.
if(TARGET quirp_backend_sdl2)
  add_executable(quirp)
  target_link_libraries(quirp PRIVATE quirp_sdl2_entry quirp_game quirp_core quirp_backend_sdl2)
  # The asset generator (tools/) is read after apps/: look for its target at the end.
  function(quirp_needs_assets target)
    if(TARGET quirp_asset_files)
      add_dependencies(${target} quirp_asset_files)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quirp_needs_assets quirp)
endif()
