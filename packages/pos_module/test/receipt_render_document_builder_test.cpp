#include "pos_module/src/receipt/render/receipt_render_document_builder.h"
#include "tests/support/test_paths.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/render/receipt_render_dump.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using nlohmann::ordered_json;
using testing::fixtureDir;
using testing::loadFixture;
using testing::ReceiptFixture;

QString expectedDump(const QString& name) {
    QFile file(QDir(fixtureDir()).filePath(name + ".dump.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString buildDump(const ReceiptFixture& f) {
    auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    if (result.isLeft()) return QString::fromStdString("failure: " + result.left().toString());
    return dumpReceiptDocument(result.right()) + QLatin1Char('\n');
}

class ReceiptDocumentBuilderTest : public ::testing::Test {
protected:
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

// Whole documents of real orders and templates, compared through their dump with the documents
// checked by hand (receipt_fixtures/<name>.dump.txt).
TEST_F(ReceiptDocumentBuilderTest, OrdersAndTemplatesGiveTheExpectedDocuments) {
    const char* const kFixtures[] = {"sale_80mm_full",   "refund_status2", "status3",       "presale",
                                     "credit_in_stages", "tax_free",       "everything_off"};
    const bool update = qEnvironmentVariableIsSet("PAVU_UPDATE_RECEIPT_DUMPS");
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const QString dump = buildDump(loadFixture(name));
        if (update) {
            QFile out(QDir(fixtureDir()).filePath(QString::fromLatin1(name) + ".dump.txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8());
            continue;
        }
        EXPECT_EQ(dump.toStdString(), expectedDump(QString::fromLatin1(name)).toStdString());
    }
}

TEST_F(ReceiptDocumentBuilderTest, EverythingOffLeavesOneSolidDivider) {
    auto f = loadFixture("everything_off");
    f.order.form->data.reset();
    const auto result =
        ReceiptRenderDocumentBuilder::build(f.order, std::nullopt, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    EXPECT_EQ(result.right().nodes, std::vector<ReceiptRenderNode>{ReceiptDividerNode::solid});
    EXPECT_FALSE(result.right().logo.has_value());
}

TEST_F(ReceiptDocumentBuilderTest, RefusedTaxDataFailsWithTheResolversMessageAndNoDocument) {
    auto f = loadFixture("sale_80mm_full");
    auto& line = f.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
    EXPECT_EQ(result.left().message(), "Tax group receipt requires complete frozen tax components.");

    // the summary off: the same data prints
    f.receiptTemplate->total->taxSummary->enabled = false;
    EXPECT_FALSE(
        ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store).isLeft());
}

const ReceiptTableNode* goodsTable(const ReceiptRenderDocument& document) {
    for (const auto& node : document.nodes)
        if (const auto* t = std::get_if<ReceiptTableNode>(&node); t && !t->header.empty()) return t;
    return nullptr;
}

TEST_F(ReceiptDocumentBuilderTest, BundleUnitPriceAndLineTotalAreExactAtNinePlaces) {
    testing::ScopedSymbol fourPlaces([] {
        auto s = testing::kenyanShillings();
        s.decimalDigits = 4;
        return s;
    }());
    const auto f = loadFixture("sale_80mm_full");
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    const auto* table = goodsTable(result.right());
    ASSERT_NE(table, nullptr);
    // bundle 10 x 2 + 5 x 1 on a price of 100; tea 33.333 x 1.5 = 49.9995 (no rounding before the end)
    EXPECT_EQ(table->rows[1].cells[2].text, "125.0000\n16%");
    EXPECT_EQ(table->rows[1].cells[3].text, "125.0000");
    EXPECT_EQ(table->rows[2].cells[1].text, "1.5");
    EXPECT_EQ(table->rows[2].cells[3].text, "49.9995");
}

TEST_F(ReceiptDocumentBuilderTest, SettlementsBelowZeroAreLeftOutAndUnreadableOnesShowZero) {
    auto f = loadFixture("sale_80mm_full");
    f.order.settlementList = {{.paymentTypeDesc = "Cash", .amount = "-5"},
                              {.paymentTypeDesc = "Card", .amount = "abc"}};
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    const QString dump = dumpReceiptDocument(result.right());
    EXPECT_FALSE(dump.contains("Cash Used"));
    EXPECT_TRUE(dump.contains(R"(KeyValue style=balanced bold=false "Card Used" "0.00")"));
}

TEST_F(ReceiptDocumentBuilderTest, SeveralStagesOnAnOrdinaryOrderAreNumberedGroups) {
    auto f = loadFixture("sale_80mm_full");
    f.order.form->orderType = 2;
    f.order.settlementList = {{.paymentTypeDesc = "Cash", .amount = "1", .paymentStage = 0},
                              {.paymentTypeDesc = "Card", .amount = "2", .paymentStage = 1},
                              {.paymentTypeDesc = "Card", .amount = "3", .paymentStage = 1}};
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    std::vector<QString> titles;
    for (const auto& node : result.right().nodes)
        if (const auto* g = std::get_if<ReceiptPaymentGroupNode>(&node)) titles.push_back(g->title);
    EXPECT_EQ(titles, (std::vector<QString>{"Payment 1", "Payment 2"}));
}

TEST_F(ReceiptDocumentBuilderTest, CustomerLinesNeedAPhone) {
    auto f = loadFixture("sale_80mm_full");
    f.order.form->customer->phone.clear();
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    EXPECT_FALSE(dumpReceiptDocument(result.right()).contains("CUST."));
}

TEST_F(ReceiptDocumentBuilderTest, TaxIdNameWithoutATaxIdPrintsTheNameAndAColon) {
    auto f = loadFixture("sale_80mm_full");
    f.receiptTemplate->company->taxId.reset();
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    EXPECT_TRUE(dumpReceiptDocument(result.right()).contains(R"(Text role=company bold=true "PIN:")"));
}

}  // namespace
}  // namespace pos_module
