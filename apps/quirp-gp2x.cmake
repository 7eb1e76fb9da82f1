# quirp-gp2x: the handheld build, packaged as quirp-gp2x.zip (quirp.gpe, assets, hc.txt).
if(QUIRP_TARGET STREQUAL "gp2x")
  add_executable(quirp-gp2x $<TARGET_OBJECTS:quirp_gp2x_entry>)
  target_link_libraries(quirp-gp2x PRIVATE quirp_game quirp_core quirp_backend_gp2x quirp_gp2x_libc)
  set_target_properties(quirp-gp2x PROPERTIES OUTPUT_NAME quirp.gpe)
  include(quirp_package)
  quirp_package(quirp-gp2x quirp-gp2x.zip quirp.gpe)
endif()
