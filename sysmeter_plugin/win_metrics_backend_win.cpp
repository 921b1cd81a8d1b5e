// Figures from Win32: PDH for the processor, the memory status and the drive functions for the rest.
#include <pdh.h>
#include <windows.h>

#include <string>

#include "sysmeter_plugin/metrics_backend.h"

namespace system_monitor {

namespace {

// Held for the life of the process: PDH forms a rate from the two latest samples of one query, so
// keeping it open lets every call after the first answer without waiting.
PDH_HQUERY processorQuery = nullptr;
PDH_HCOUNTER processorCounter = nullptr;
bool processorStarted = false;

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::optional<DiskSpace> spaceAt(const std::wstring& folder) {
    ULARGE_INTEGER freeToCaller{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &freeToCaller, &total, &totalFree)) return std::nullopt;
    return DiskSpace{total.QuadPart, freeToCaller.QuadPart};
}

class WinMetricsBackend final : public MetricsBackend {
public:
    std::optional<double> processorLoad() override {
        if (!processorStarted) {
            if (PdhOpenQueryW(nullptr, 0, &processorQuery) != ERROR_SUCCESS) return std::nullopt;
            // the English name, so that the counter is found on a Windows of any display language
            if (PdhAddEnglishCounterW(processorQuery, L"\\Processor(_Total)\\% Processor Time", 0,
                                      &processorCounter) != ERROR_SUCCESS) {
                PdhCloseQuery(processorQuery);
                processorQuery = nullptr;
                return std::nullopt;
            }
            PdhCollectQueryData(processorQuery);
            Sleep(1000);
            processorStarted = true;
        }
        if (PdhCollectQueryData(processorQuery) != ERROR_SUCCESS) return std::nullopt;
        PDH_FMT_COUNTERVALUE value{};
        if (PdhGetFormattedCounterValue(processorCounter, PDH_FMT_DOUBLE, nullptr, &value) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return value.doubleValue;
    }

    std::optional<MemoryStatus> memoryStatus() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof(status);
        if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
        return MemoryStatus{status.ullTotalPhys, status.ullAvailPhys};
    }

    std::optional<std::vector<DiskSpace>> fixedDrives() override {
        const DWORD mask = GetLogicalDrives();
        if (mask == 0) return std::nullopt;
        std::vector<DiskSpace> drives;
        for (int i = 0; i < 26; ++i) {
            if ((mask & (1u << i)) == 0) continue;
            const wchar_t root[4] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
            // removable, network, optical and RAM drives hold no data of this machine
            if (GetDriveTypeW(root) != DRIVE_FIXED) continue;
            if (auto space = spaceAt(root)) drives.push_back(*space);
        }
        return drives;
    }

    std::optional<uint64_t> availableBytesAt(const std::string& utf8Path) override {
        // an empty path names no folder, and a NUL inside would cut the path short
        if (utf8Path.empty() || utf8Path.find('\0') != std::string::npos) return std::nullopt;
        std::wstring folder = widen(utf8Path);
        if (folder.empty()) return std::nullopt;
        if (folder.back() != L'\\') folder += L'\\';
        const auto space = spaceAt(folder);
        if (!space) return std::nullopt;
        return space->availableBytes;
    }
};

}  // namespace

MetricsBackend& platformMetricsBackend() {
    static WinMetricsBackend backend;
    return backend;
}

}  // namespace system_monitor
