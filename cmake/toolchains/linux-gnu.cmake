# Cross build for Linux on another processor with Debian's cross compilers, run under
# qemu-user. GENLESME_TARGET_TRIPLET names the target, each showing what this machine cannot:
#   aarch64-linux-gnu  little-endian with a 128-bit integer type, long double of 128 bits in
#                      software
#   s390x-linux-gnu    big-endian, so a byte-order assumption in the arithmetic or the UTF
#                      conversions shows
#   i686-linux-gnu     no 128-bit integer type (the 64 × 64-bit product takes the portable
#                      path), 32-bit long and size_t, and the x87 unit for long double, so that
#                      the arithmetic is compared with the hardware on a 32-bit build too
set(GENLESME_TARGET_TRIPLET "" CACHE STRING "The target, as Debian's cross compilers name it")
if(NOT GENLESME_TARGET_TRIPLET MATCHES "^([a-z0-9_]+)-linux-gnu$")
  message(FATAL_ERROR "GENLESME_TARGET_TRIPLET must name a Linux target such as "
    "aarch64-linux-gnu, not '${GENLESME_TARGET_TRIPLET}'")
endif()
# The compiler checks configure projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GENLESME_TARGET_TRIPLET)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_MATCH_1})
set(CMAKE_C_COMPILER ${GENLESME_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GENLESME_TARGET_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${GENLESME_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ run-time of the cross compiler is linked in; the C library stays shared and comes,
# like the dynamic loader, from the cross compiler's own tree. (Statically linked glibc cannot
# read the locales' number formats, so the locale's decimal separator would be lost.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
# qemu-user names the 32-bit x86 emulator after the i386.
string(REGEX REPLACE "^i[3-6]86$" "i386" qemu_processor ${CMAKE_SYSTEM_PROCESSOR})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_processor} -L /usr/${GENLESME_TARGET_TRIPLET}
  CACHE STRING "What runs this build's programs here")
