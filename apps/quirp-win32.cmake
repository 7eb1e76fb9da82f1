# quirp-win32: the Windows PC build, packaged as quirp-win32.zip (quirp.exe, assets, hc.txt).
if(QUIRP_TARGET STREQUAL "win32")
  add_executable(quirp-win32 WIN32 $<TARGET_OBJECTS:quirp_win32_entry>)
  target_link_libraries(quirp-win32 PRIVATE quirp_game quirp_core quirp_backend_win32)
  set_target_properties(quirp-win32 PROPERTIES OUTPUT_NAME quirp)
  include(quirp_package)
  quirp_package(quirp-win32 quirp-win32.zip quirp.exe)
endif()
