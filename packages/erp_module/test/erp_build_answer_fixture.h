#pragma once

// The dev server's build answers (a document prepared from another), read from its seed files, and
// what a save body made from one must add up to.

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace erp_module::test {

// The seed's answer as the server sends it; `wholeDiscount` puts every line at a discount of 100%.
inline nlohmann::ordered_json seedBuildAnswer(const char* file, bool wholeDiscount) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    auto answer = nlohmann::ordered_json::parse(in);
    if (wholeDiscount)
        for (auto& line : answer["info"]) line["discount"] = 100;
    return answer;
}

inline std::string buildAnswerText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return core_module::decimalText(core_module::parseDecimalOrZero(value.dump()));
    return "0";
}

inline std::string buildAnswerField(const nlohmann::ordered_json& record, const char* key) {
    return record.contains(key) ? buildAnswerText(record.at(key)) : std::string("0");
}

// A line's amount before tax: its unit price less its discount percentage, times its quantity.
inline std::string buildAnswerLineAmount(const nlohmann::ordered_json& line, bool pricesIncludeTax) {
    const std::string price = buildAnswerField(line, pricesIncludeTax ? "priceIncludingTax" : "price");
    const std::string quantity = buildAnswerField(line, "nums");
    const std::string discount = buildAnswerField(line, "discount");
    const std::string gross = core_module::CalculatorCore(price, 9).multiply(quantity).raw();
    const std::string off = core_module::CalculatorCore(gross, 9).multiply(discount).divide("100").raw();
    return core_module::CalculatorCore(gross, 9).subtract(off).raw();
}

inline bool sameDecimal(const std::string& a, const std::string& b) {
    return core_module::compare(core_module::parseDecimalOrZero(a), core_module::parseDecimalOrZero(b)) == 0;
}

// Every line of the body carries the amount of its answer line, and the form adds them up: its
// "total" the lines' totals, `taxKey` their tax, "actual" both less the adjustment (prices without
// tax). Answers the body's total.
inline std::string expectBodyAddsUpTheAnswer(const nlohmann::ordered_json& answer,
                                             const nlohmann::ordered_json& body, const char* taxKey) {
    const auto& lines = body.at("info");
    EXPECT_EQ(lines.size(), answer.at("info").size());
    std::string total = "0";
    std::string tax = "0";
    for (std::size_t i = 0; i < lines.size() && i < answer.at("info").size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string amount = buildAnswerField(lines[i], "total");
        EXPECT_PRED2(sameDecimal, amount, buildAnswerLineAmount(answer.at("info")[i], false));
        total = core_module::CalculatorCore(total, 9).add(amount).raw();
        tax = core_module::CalculatorCore(tax, 9).add(buildAnswerField(lines[i], "goodTaxAmount")).raw();
    }
    const auto& form = body.at("form");
    EXPECT_PRED2(sameDecimal, buildAnswerField(form, "total"), total);
    EXPECT_PRED2(sameDecimal, buildAnswerField(form, taxKey), tax);
    const std::string actual =
        core_module::CalculatorCore(total, 9).add(tax).subtract(buildAnswerField(form, "discount")).raw();
    EXPECT_PRED2(sameDecimal, buildAnswerField(form, "actual"), actual);
    return total;
}

}  // namespace erp_module::test
