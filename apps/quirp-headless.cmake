# quirp-headless: the real game on the headless back end, driven by a script (every target).
add_executable(quirp-headless headless/main.cpp)
target_link_libraries(quirp-headless PRIVATE quirp_headless_run quirp_backend_headless quirp_game quirp_core)
