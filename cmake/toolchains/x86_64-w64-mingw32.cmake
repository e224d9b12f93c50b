# Cross build for 64-bit Windows: the toolchain the Windows programs are built with (Debian's
# MinGW-w64 in its posix thread model, run-times linked in, so that wine runs the programs
# without DLLs beside them), with wine to run what it builds. Another C and C++ run-time, and
# long double is the x87 format, so the comparison with the hardware runs here.
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/windows/mingw-w64-x86_64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
