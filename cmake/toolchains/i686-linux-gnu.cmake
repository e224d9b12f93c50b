# Cross build for 32-bit x86 Linux: no 128-bit integer type (the 64 × 64-bit product takes the
# portable path), 32-bit long and size_t, and the x87 unit for long double, so that the
# arithmetic is compared with the hardware on a 32-bit build too. Run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ run-time of the cross compiler is linked in; the C library stays shared and comes,
# like the dynamic loader, from the cross compiler's own tree. (Statically linked glibc cannot
# read the locales' number formats, so the locale's decimal separator would be lost.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
