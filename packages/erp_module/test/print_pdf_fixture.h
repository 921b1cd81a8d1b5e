#pragma once

// Shared by the document PDF tests: the JSON fixtures and the texts and currency format the
// documents are printed with.

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace erp_module::test {

// Tax summary rows as "label | taxable | tax", readable in a failure's report.
template <class Rows>
std::vector<std::string> printTaxRowTexts(const Rows& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back((row.label + " | " + row.taxableAmount + " | " + row.taxAmount).toStdString());
    return texts;
}

// packages/erp_module/test/print_pdf_fixtures/<name>
inline zq_json_kit::Json printFixture(const char* name) {
    std::ifstream in(pavu_test::sourceDir() / "packages/erp_module/test/print_pdf_fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return zq_json_kit::Json::parse(text.str());
}

// English texts and the default currency format (two places, "," between thousands).
inline void usePrintPdfTexts() {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    config_module::Config::setSymbol({});
}

}  // namespace erp_module::test
