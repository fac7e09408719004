// What the processor can run, asked in one place. The x86 kernels are built
// with GCC's and Clang's per-function target attribute (MinGW-w64 included);
// elsewhere only the portable kernels are built and these answer false.
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define CORVELLA_X86_KERNELS 1
// Compiles one function for a processor feature the build does not assume.
#define CORVELLA_TARGET(feature) __attribute__((target(feature)))
#else
#define CORVELLA_TARGET(feature)
#endif

namespace corvella {

bool CpuHasSsse3();
bool CpuHasAvx2();

} // namespace corvella
