#pragma once

#include "core_base/src/di/di.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>

#include <memory>

namespace core_module::testing {

// Registers an AppLogger whose only sink keeps the records; DI is reset afterwards.
class RecordedLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    void TearDown() override { DI::reset(); }

    // "level message" of every record so far, and forget them.
    QStringList takeLines() {
        QStringList lines;
        for (const auto& r : sink->records) lines << r.level + QLatin1Char(' ') + r.message;
        sink->records.clear();
        return lines;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

}  // namespace core_module::testing
