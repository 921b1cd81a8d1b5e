/*
 * Checks the small helpers behind the sales documents: exchange rates, month ends, date and tax
 * texts, the search for a line without tax, the number and price calls, a route and a few widgets.
 * The pure helpers run as plain tests over tables of cases, and a scoped trace names the row that
 * failed. The repository test compares what the client received with what the fixture's server
 * holds and recorded. The widget tests put their views into the fixture's window and wait on the
 * event loop wherever focus or a popup changes.
 */
#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/invoice/vo/end_of_month.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/sales_document/first_line_missing_tax.h"
#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"
#include "erp_module/src/sales_document/widget/message_view2.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_event.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/sales_page_helpers.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_json_support.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/await_task.h"

#include <QLineEdit>

namespace erp_module::test {
namespace {

TEST(SalesDocumentRate, EachOperationGivesItsRateCutAtEighteenPlaces) {
    // Runs ahead of the table, because building kCases already reads rate entities from JSON.
    initErpJsonConvert();
    const auto latest = [](const char* json) {
        return ExChangeRateOperation{
            ExChangeRateLatestOperation{ExchangeRateEntity::fromJson(parseJson(json))}};
    };
    struct Case {
        const char* name;
        ExChangeRateOperation operation;
        const char* rate;
    };
    // The typed rate ignores its magnification: 0.25 with 100 stays 0.25. The latest rate is
    // divided by it: 1 / 3 never ends and keeps eighteen decimals, and 129.3500 / 1 loses its
    // zeros. A missing magnification counts as 1, while a 0 gives the rate 0 instead of a failed
    // division.
    const Case kCases[] = {
        {"a typed rate as typed", ExChangeRateCustomOperation{.rate = "0.25", .magnification = 100}, "0.25"},
        {"the latest rate over its magnification", latest(R"({"rate": "1", "magnifyNum": 3})"),
         "0.333333333333333333"},
        {"no trailing zeros", latest(R"({"rate": "129.3500", "magnifyNum": 1})"), "129.35"},
        {"no magnification reads as 1", latest(R"({"rate": "160.5"})"), "160.5"},
        {"a magnification of 0 gives 0", latest(R"({"rate": "160.5", "magnifyNum": 0})"), "0"},
        {"no latest rate: 1", ExChangeRateLatestOperation{}, "1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rate is compared as text, so the number of decimals counts and not just the value.
        EXPECT_EQ(resolveExchangeRate(c.operation), c.rate);
    }
}

TEST(SalesSharedHelpers, MonthEndsTextsAndDatesReadAsTheDocumentsNeed) {
    struct MonthCase {
        QDate date;
        QDate last;
    };
    // February is tried in a leap year and in a common one. 31 December is its own month end and
    // must not roll over into the next year.
    for (const MonthCase& c :
         {MonthCase{QDate(2024, 2, 10), QDate(2024, 2, 29)}, MonthCase{QDate(2023, 2, 1), QDate(2023, 2, 28)},
          MonthCase{QDate(2024, 12, 31), QDate(2024, 12, 31)}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // The whole time of day is replaced: 08:15:03.120 becomes 23:59:59 with no milliseconds
        // left over.
        const QDateTime end = endOfMonth(QDateTime(c.date, QTime(8, 15, 3, 120)));
        EXPECT_EQ(end, QDateTime(c.last, QTime(23, 59, 59, 0)));
    }

    // No value and an empty string both count as empty, but a single blank is text, since nothing
    // is trimmed.
    EXPECT_FALSE(isNotNullOrEmpty(std::nullopt));
    EXPECT_FALSE(isNotNullOrEmpty(std::string()));
    EXPECT_TRUE(isNotNullOrEmpty(std::string(" ")));

    EXPECT_EQ(parseDateTimeText("2024-05-01 14:30:05"), QDateTime(QDate(2024, 5, 1), QTime(14, 30, 5)));
    // QDateTime compares points in time, so on a machine running in UTC a UTC result would pass
    // the check above. The time spec therefore needs its own check.
    EXPECT_EQ(parseDateTimeText("2024-05-01 14:30:05")->timeSpec(), Qt::LocalTime);
    // The format is strict. The texts fail for a missing time, a T as separator, month 13, 30
    // February, a zone suffix, a month of one digit or a leading blank.
    for (const char* bad :
         {"", "2024-05-01", "2024-05-01T14:30:05", "2024-13-01 00:00:00", "2024-02-30 10:00:00",
          "2024-05-01 14:30:05Z", "2024-5-1 14:30:05", " 2024-05-01 14:30:05", "yesterday"})
        EXPECT_FALSE(parseDateTimeText(bad).has_value()) << bad;

    TaxTypeEntity vat{.taxName = "VAT", .taxRate = "16.00"};
    EXPECT_EQ(taxLabel(vat), QStringLiteral("VAT(16.00%)"));  // the rate as sent
    // The rate is still "16.00" here; the flag alone takes the bracketed part off the label.
    vat.emptyRateFlag = 1;
    EXPECT_EQ(taxLabel(vat), QStringLiteral("VAT"));
}

TEST(SalesSharedHelpers, TheFirstLineMissingTaxLooksAtSnapshotSelectionTypeAndRate) {
    const auto snapshot = [](const char* json) {
        return SaleLineTaxSnapshot::fromJson(parseJson(json)).right();
    };
    const SaleLineTaxSnapshot completeSnapshot = snapshot(
        R"({"selectionType": "SINGLE_RATE", "selectionId": 3, "selectionName": "VAT", "aggregateRate": "16",
            "items": [{"taxItemId": 3, "taxName": "VAT", "taxRate": "16"}]})");
    // This JSON parses without error, yet it has no name, no aggregate rate and no items, so its
    // line counts as missing tax.
    const SaleLineTaxSnapshot partSnapshot =
        snapshot(R"({"selectionType": "SINGLE_RATE", "selectionId": 3})");
    const SaleTaxSelection completeSelection(
        {.contractVersion = 1,
         .selectionType = SaleTaxSelectionType::singleRate,
         .selectionId = 3,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {{.taxItemId = 3, .taxName = "VAT", .rate = "16"}}});
    // It differs from completeSelection only in the aggregate rate: 8 does not match the one
    // component's 16, which makes the selection incomplete.
    const SaleTaxSelection partSelection({.contractVersion = 1,
                                          .selectionType = SaleTaxSelectionType::singleRate,
                                          .selectionId = 3,
                                          .selectionName = "VAT",
                                          .aggregateRate = "8",
                                          .components = {{.taxItemId = 3, .taxName = "VAT", .rate = "16"}}});
    // Each line starts with nothing but its SKU id, so the tax fields written by the callback
    // alone decide the case.
    const auto line = [](int64_t sku, auto&& set) {
        SkuItem item;
        item.skuId = sku;
        set(item);
        return item;
    };
    struct Case {
        const char* name;
        SkuItem item;
        bool missing;
    };
    const Case kCases[] = {
        {"a complete snapshot", line(1, [&](SkuItem& i) { i.taxSnapshot = completeSnapshot; }), false},
        {"an incomplete snapshot wins over a complete selection",
         line(2,
              [&](SkuItem& i) {
                  // Both fields are set to show which one decides. If the selection were asked
                  // first, this line would pass as taxed.
                  i.taxSnapshot = partSnapshot;
                  i.saleTaxSelection = completeSelection;
              }),
         true},
        {"a complete selection", line(3, [&](SkuItem& i) { i.saleTaxSelection = completeSelection; }), false},
        {"an incomplete selection", line(4, [&](SkuItem& i) { i.saleTaxSelection = partSelection; }), true},
        {"a tax type", line(5, [](SkuItem& i) { i.taxType = TaxTypeEntity{.taxName = "VAT"}; }), false},
        {"an invoice rate", line(6, [](SkuItem& i) { i.invoiceRate = "16"; }), false},
        {"nothing at all", line(7, [](SkuItem&) {}), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A list of one line turns the search into a verdict on that line.
        const auto found = firstLineMissingTax({c.item});
        EXPECT_EQ(found.has_value(), c.missing);
    }
    const auto first = firstLineMissingTax({kCases[0].item, kCases[3].item, kCases[6].item});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->skuId, 4);
    EXPECT_FALSE(firstLineMissingTax({}));
}

class SalesGoodsRepositoryTest : public ErpApiTest {};

TEST_F(SalesGoodsRepositoryTest, NumbersAndThePriceCheckGoThroughTheirEndpoints) {
    GoodsRepository repository(api_shared());
    // The expected number is asked from the server object for the same kind of document, so no
    // literal number is fixed here.
    EXPECT_EQ(pavu_test::await(repository.nextSaleOrderNumber()).right(),
              server.nextDocumentNumber("sale_order"));
    EXPECT_EQ(pavu_test::await(repository.nextSaleOutboundNumber()).right(),
              server.nextDocumentNumber("sale_outbound_order"));
    SkuItem line;
    line.skuId = 9001;
    line.unitId = 30;
    const auto prices = pavu_test::await(repository.skuInfo(SkuInfoVo::fromLines(30418, {line})));
    // The call must have succeeded and must carry a list before its first price is read.
    ASSERT_TRUE(prices.isRight() && prices.right());
    EXPECT_EQ(prices.right()->at(0).wholesalePrice, "175.00");
    // The last recorded request is the price call only as long as no other call comes in between.
    const auto request = server.requests().back();
    EXPECT_EQ(request.path, "/api/base/goods/crmAppSkuInfo");
    // Comparing the dumped text fixes the order of the keys as well as the change of name from
    // unitId to goodUnitId.
    EXPECT_EQ(bodyOf(request).dump(),
              R"({"customerId":30418,"skuUnitList":[{"skuId":9001,"goodUnitId":30}]})");
    // Customer 0 and an empty list are still written out as 0 and [], not dropped from the body.
    const auto noCustomer = SkuInfoVo::fromLines(0, {});
    EXPECT_EQ(noCustomer.toJson().dump(), R"({"customerId":0,"skuUnitList":[]})");
}

TEST(SalesSharedHelpers, TheAddressEditorRouteNamesItsArguments) {
    ShippingAddressEditRouteArgs args;
    args.customerId = 30418;
    args.isDefault = true;
    const auto route = shippingAddressEditRoute(args);
    EXPECT_EQ(route.routeName(), QStringLiteral("ShippingAddressEditRoute"));
    // The two arguments that were not set, data and key, appear as null in the text.
    EXPECT_EQ(route.args()->toString(),
              QStringLiteral(
                  "ShippingAddressEditRouteArgs{customerId: 30418, data: null, isDefault: true, key: null}"));
}

class SalesSmallViewsTest : public ErpSheetHostTest {};

TEST_F(SalesSmallViewsTest, TheTaxModeTriggerReportsEachChoiceAlsoTheCurrentOne) {
    for (const bool inclusive : {true, false}) {
        SCOPED_TRACE(inclusive);
        for (const bool choice : {true, false}) {
            // The trigger's callback writes into this vector by reference, so the trigger has to
            // be deleted before the round ends.
            std::vector<bool> reported;
            auto* trigger =
                new DeliveryGoodsTaxModeTrigger(inclusive, [&](bool value) { reported.push_back(value); });
            window.layout()->addWidget(trigger);
            EXPECT_EQ(trigger->popup()->accessibleName(),
                      inclusive ? QStringLiteral("Tax Inclusive") : QStringLiteral("Tax Exclusive"));
            // The tiles appear some time after the press, so the test spins until exactly two are
            // found.
            trigger->popup()->press();
            QList<zu_devora_zar::SingleGestureDetector*> tiles;
            ASSERT_TRUE(pavu_test::spinUntil([&] {
                tiles =
                    window.findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("taxModeTile"));
                return tiles.size() == 2;
            }));
            EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral("Tax Inclusive"));
            EXPECT_EQ(tiles[0]->property("selected").toBool(), inclusive);
            EXPECT_EQ(tiles[1]->property("selected").toBool(), !inclusive);
            // Tile 0 is the inclusive one. When choice equals inclusive, the tap lands on the tile
            // already selected, and one report is still expected.
            tiles[choice ? 0 : 1]->tap();
            EXPECT_EQ(reported, std::vector<bool>{choice});
            ASSERT_TRUE(pavu_test::spinUntil([&] { return !trigger->popup()->state()->isShowing(); }));
            delete trigger;
            // Widgets queued for deletion go now; otherwise the next round could find this round's
            // tiles and never count exactly two.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(SalesSmallViewsTest, TheMessageLineTheKeyboardAndThePageBackground) {
    auto* line =
        new MessageView2({.label = "Salesperson", .value = "Amina Otieno", .margin = QMargins(0, 8, 0, 8)});
    window.layout()->addWidget(line);
    EXPECT_EQ(line->findChild<core_module::TextView*>(QStringLiteral("messageLabel"))->text(), "Salesperson");
    auto* value = line->findChild<core_module::TextView*>(QStringLiteral("messageValue"));
    EXPECT_EQ(value->text(), "Amina Otieno");
    EXPECT_EQ(value->maxLines(), 2);

    auto* field = new QLineEdit;
    window.layout()->addWidget(field);
    field->setFocus();
    // Focus arrives through the event loop. Without this wait the later check for lost focus could
    // pass on a field that never had it.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return field->hasFocus(); }));
    // The widget handed over is the message line, not the field, and the field loses its focus all
    // the same.
    hideKeyboard(line);
    EXPECT_FALSE(field->hasFocus());
    hideKeyboard(nullptr);  // nothing to do

    auto* body = new QWidget;
    // The page is never added to the window, so the test owns it through this pointer.
    std::unique_ptr<QWidget> page(core_module::BasePageState::pageBackground(body));
    auto* background = qobject_cast<core_module::PageBgView*>(page.get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->child(), body);

    auto done = noopAsyncHandler(SalesOrdersCreationInitial{});
    EXPECT_TRUE(done.isReady());
}

}  // namespace
}  // namespace erp_module::test
