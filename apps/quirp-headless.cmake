# quirp-headless: the real game on the headless back end, driven by a script (every target).
add_executable(quirp-headless ${CMAKE_CURRENT_SOURCE_DIR}/headless/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/headless/options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/headless/recorder.cpp $<TARGET_OBJECTS:quirp_backend_headless>)
target_include_directories(quirp-headless PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quirp-headless PRIVATE quirp_game quirp_core)
