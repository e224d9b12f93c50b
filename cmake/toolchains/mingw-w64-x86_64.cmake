# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers. The -posix variants are
# the ones with std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(GENLESME_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GENLESME_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GENLESME_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GENLESME_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${GENLESME_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${GENLESME_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${GENLESME_MINGW_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${GENLESME_MINGW_TRIPLET}-objdump CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and from what the caller adds to
# CMAKE_PREFIX_PATH (the cross-built Qt); programs such as moc and rcc from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${GENLESME_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The C and C++ run-time libraries go into the programs, so that they need only Windows' DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
