/*
 * Uses the compiler's built-in run-time check when CORVELLA_X86_KERNELS is defined, and constant
 * answers otherwise.
 */
#include "cpu_features.h"

namespace corvella {

#ifdef CORVELLA_X86_KERNELS
bool CpuHasSsse3() { return __builtin_cpu_supports("ssse3"); }
bool CpuHasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
bool CpuHasSsse3() { return false; }
bool CpuHasAvx2() { return false; }
#endif

} // namespace corvella
