/*
 * Puts a known currency, company source and logger in place before each test and clears them
 * afterwards, so code that resolves them by type meets the same start each time. A test steers the
 * company through setMultiCurrency and reads back what was logged through loggedLines; both work
 * on objects that the fixture shares with the registry. The free functions build document lines:
 * one complete and taxed, one derived from it with a partly filled tax snapshot.
 */
#pragma once

// What the sales-order and invoice tests share: a configured company currency, the signed-in
// company's multi-currency flag, a recording logger and a few document lines.

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace erp_module {

class FixedCompanySource : public CurrentCompanySource {
public:
    std::optional<data_module::CompanyEntity> company;
    std::optional<data_module::CompanyEntity> currentCompany() const override { return company; }
};

class ErpDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        // Registered under the interface type, so a lookup of CurrentCompanySource finds the
        // fixture's own object.
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        recorder = std::make_shared<zq_logger_kit::RecordingLogger>();
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
    }
    // The registry and the currency outlive a test object, so without this the next test would
    // start with this one's logger and company.
    void TearDown() override {
        core_module::DI::reset();
        config_module::Config::setSymbol({});
    }

    // An empty flag still leaves a company in place. Without a call the source returns no company
    // at all, which is a different state to test.
    void setMultiCurrency(std::optional<int64_t> flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }

    std::vector<std::string> loggedLines() const {
        std::vector<std::string> lines;
        for (const auto& r : recorder->records) lines.push_back((r.level + " " + r.message).toStdString());
        return lines;
    }

    // Built with the fixture, so it already exists when SetUp registers it.
    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder;
};

// A line taxed by the legacy 10 % type "VAT" (id 8).
inline SkuItem vatLine(int64_t skuId, const char* price, const char* quantity, const char* discount = "0") {
    // A skuId of 7 gives goodsId 507 and the name "Goods 7".
    return {.goodsId = 500 + skuId,
            .goodsName = "Goods " + std::to_string(skuId),
            .skuId = skuId,
            .unitId = 1,
            .price = {.price = price, .discount = {.rate = discount}},
            .quantity = core_module::QuantityElement::from(quantity),
            .taxRate = "10",
            .taxType = TaxTypeEntity{.id = "8", .taxName = "VAT", .taxRate = "10"}};
}

// A line whose saved tax snapshot is incomplete: the tax rows refuse it.
inline SkuItem staleLine() {
    SkuItem line = vatLine(99, "5", "1");
    // The taxRate and taxType from vatLine stay on the line beside the snapshot.
    line.taxSnapshot = SaleLineTaxSnapshot{
        .selectionType = SaleTaxSelectionType::singleRate, .selectionId = 3, .selectionName = "VAT"};
    return line;
}

}  // namespace erp_module
