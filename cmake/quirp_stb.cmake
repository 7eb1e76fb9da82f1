# stb (Debian libstb-dev), found through its pkg-config file for every target. The programs use
# its headers alone, taking the implementations in; the host's asset generator also links Debian's
# compiled library. Its folder holds stb's headers only, so cross compilers can search it safely.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED stb)
add_library(quirp_stb INTERFACE)
target_include_directories(quirp_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
