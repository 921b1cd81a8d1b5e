#pragma once

// Shared by the ERP converter tests: the debug lines captured, the seed answers, the global
// converter installed as start-up installs it.

#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module::test {

// Collects the debug-console lines while it lives.
class DebugLines {
public:
    DebugLines() {
        previous_ = setDebugSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~DebugLines() { setDebugSink(std::move(previous_)); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    bool anyStartsWith(const std::string& prefix) const {
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    DebugSink previous_;
};

// The converter of a started application.
class ErpJsonTest : public ::testing::Test {
protected:
    void SetUp() override { initErpJsonConvert(); }
};

Json parseJson(const std::string& text);
// A file of tools/devserver/seed, decoded.
Json seedJson(const std::string& file);
// The keys of a written map, in order.
std::vector<std::string> keysOf(const Json& map);
// Every value of the map is null.
bool allNull(const Json& map);

}  // namespace erp_module::test
