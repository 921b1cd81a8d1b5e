#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace system_monitor {

class MetricsBackend;

struct FigureError {
    std::string code;
    std::string message;
    bool operator==(const FigureError&) const = default;
};

struct NotImplemented {
    bool operator==(const NotImplemented&) const = default;
};

// What one "system_monitor" method answers: a load in percent, a figure in MiB, an error or
// the not-implemented reply.
using MethodAnswer = std::variant<double, int32_t, FigureError, NotImplemented>;

// Bytes to whole mebibytes: the fraction of a MiB is dropped; figures past the 32-bit range stay at its top.
int32_t mebibytes(uint64_t bytes);

// Serves one method by name (matched exactly, case included). `path` is the argument of
// "availableDiskByPath" when the caller sent a string, nullptr otherwise; the other methods ignore it.
MethodAnswer answerMethod(MetricsBackend& backend, std::string_view method, const std::string* path);

}  // namespace system_monitor
