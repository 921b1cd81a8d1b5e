// The resident high-water mark (VmHWM) of a process, the figure the benchmarks' peak-memory checks read.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace pavu_bench {

// In KiB; of this process when `pid` is 0. 0 when the process is gone.
inline long peakResidentKb(pid_t pid = 0) {
    std::ifstream status(pid == 0 ? std::string("/proc/self/status")
                                  : "/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace pavu_bench
