# Cross build for the GP2X (ARM920T: ARMv4T, no FPU, old-ABI Linux 2.4) with Debian's bare-metal
# toolchain and newlib; our own start-up code and system calls make the programs Linux processes.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(QUIRP_GP2X_FLAGS "-march=armv4t -marm -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${QUIRP_GP2X_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QUIRP_GP2X_FLAGS}")
set(CMAKE_ASM_FLAGS_INIT "${QUIRP_GP2X_FLAGS}")
separate_arguments(QUIRP_GP2X_FLAG_LIST UNIX_COMMAND "${QUIRP_GP2X_FLAGS}")
foreach(crt crti crtbegin crtend crtn)
  string(TOUPPER ${crt} var)
  execute_process(COMMAND ${CMAKE_C_COMPILER} ${QUIRP_GP2X_FLAG_LIST} -print-file-name=${crt}.o
                  OUTPUT_VARIABLE ${var} OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
# Static, with our _start in place of newlib's bare-metal one; C++ constructors still run via crti/crtbegin.
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> -nostartfiles -static ${CRTI} ${CRTBEGIN} <OBJECTS> -o <TARGET> -Wl,--start-group <LINK_LIBRARIES> -lstdc++ -lc -lm -lgcc -Wl,--end-group ${CRTEND} ${CRTN}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-cpu;ti925t)
