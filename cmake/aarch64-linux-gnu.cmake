# Cross-compiling for 64-bit ARM Linux (the phones' processor) with Debian's
# aarch64 toolchain and the arm64 multiarch -dev packages; the programs built
# run on this machine under qemu user emulation (tests, the pack generator).
# scripts/arm64.sh installs what this needs and uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and CMake packages come from the arm64 multiarch folders; tools
# (javac, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The programs run on the arm64 multiarch runtime (libc6:arm64, libstdc++6:arm64),
# the same versions as the toolchain's. Not with qemu's -L pointing at the
# toolchain's own copy: with it, starting a thread hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
