# stb (Debian libstb-dev) is header-only; cross compilers don't search /usr/include, so expose
# just its folder to every target through a private include root.
set(QUIRP_STB_ROOT ${CMAKE_BINARY_DIR}/stb-include)
if(NOT EXISTS ${QUIRP_STB_ROOT}/stb)
  file(MAKE_DIRECTORY ${QUIRP_STB_ROOT})
  file(CREATE_LINK /usr/include/stb ${QUIRP_STB_ROOT}/stb SYMBOLIC)
endif()
add_library(quirp_stb INTERFACE)
target_include_directories(quirp_stb SYSTEM INTERFACE ${QUIRP_STB_ROOT})
