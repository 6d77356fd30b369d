#pragma once
// The process's memory as the kernel counts it, for the benchmarks that print what a read holds.

#include <cstdio>

// A line of /proc/self/status read by its format ("VmRSS: %lf kB", "VmHWM: %lf kB"), in MiB;
// -1 where it cannot be read (Linux only).
inline double QvResidentMiB(const char* pszFormat) {
  std::FILE* pFile = std::fopen("/proc/self/status", "r");
  if (!pFile) return -1.0;
  char szLine[256];
  double fKB = -1.0;
  while (std::fgets(szLine, sizeof szLine, pFile))
    if (std::sscanf(szLine, pszFormat, &fKB) == 1) break;
  std::fclose(pFile);
  return fKB / 1024.0;
}
