/*
 * Lets JSON tests parse text briefly and see what Qt prints on the debug output. SetUp puts a
 * message handler in place before the converter is installed, so lines printed during installation
 * are collected too, and TearDown puts the former handler back.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

#include "data_module/generated/json/json_convert.h"

namespace data_module::testing {

using json::Json;

// Collects what the converter prints on the debug output; installs the data module's converter
// for the test's thread.
class JsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines().clear();
        previous = qInstallMessageHandler(&JsonTest::collect);
        initDataJsonConvert();
    }
    void TearDown() override { qInstallMessageHandler(previous); }

    // A Qt message handler is a plain function pointer and can't reach the fixture object, so the
    // list is static and SetUp has to empty it between tests.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> collected;
        return collected;
    }
    static std::string allLines() {
        std::string all;
        for (const auto& l : lines()) all += l + "\n";
        return all;
    }
    static Json parse(const char* text) { return Json::parse(text); }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtDebugMsg) lines().push_back(message.toStdString());
    }
    QtMessageHandler previous = nullptr;
};

}  // namespace data_module::testing
