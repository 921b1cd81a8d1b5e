#pragma once

#include "zq_logger_kit/src/abs_logger.h"

#include <QString>

#include <optional>
#include <vector>

namespace zq_logger_kit {

// A sink that keeps what it receives: stands in for the error-tracking sink where no service is
// configured, and lets tests read the records.
class RecordingLogger : public AbsLogger {
public:
    struct Record {
        QString level;  // "debug", "info", "warn", "error", "recordError"
        QString message;
        LogAttributes attributes;
        std::optional<RecordedError> error;
        std::optional<QString> stackTrace;
    };

    void debug(const QString& m, const LogAttributes& a) override {
        records.push_back({"debug", m, a, {}, {}});
    }
    void info(const QString& m, const LogAttributes& a) override {
        records.push_back({"info", m, a, {}, {}});
    }
    void warn(const QString& m, const LogAttributes& a) override {
        records.push_back({"warn", m, a, {}, {}});
    }
    void error(const QString& m, const LogAttributes& a) override {
        records.push_back({"error", m, a, {}, {}});
    }
    void recordError(const RecordedError& e, const LogAttributes& a, const QString& m,
                     const std::optional<QString>& stack) override {
        records.push_back({"recordError", m, a, e, stack});
    }

    std::vector<Record> records;
};

}  // namespace zq_logger_kit
