# quirp: the desktop game on the SDL2 back end; lands in bin/ beside the generated assets.
if(QUIRP_TARGET STREQUAL "host")
  add_executable(quirp)
  target_link_libraries(quirp PRIVATE quirp_sdl2_entry quirp_game quirp_core quirp_backend_sdl2)
  add_dependencies(quirp quirp_asset_files)
endif()
