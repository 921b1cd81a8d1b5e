// The order detail dialog of sales and refund orders: the line sums, the payment timeline, the
// headers, the eTIMS box and chip, the serial dialog, and the dialog itself against the dev server.
#include "pos_module/src/screen/order_detail/dialog/etims_detail_desktop_box.h"
#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_desk_layout.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_headers.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_line_sums.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_products_table.h"
#include "pos_module/src/screen/order_detail/dialog/promotion_popup_view.h"
#include "pos_module/src/screen/order_detail/order_payment_timeline.h"
#include "pos_module/src/ui/dialog/order_serial_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/order_detail_payment_section.h"
#include "pos_module/src/screen/stock/stock_order_type.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <ZXing/ReadBarcode.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::spinUntil;

using core_module::DI;
using data_module::OrderDetailEntity;
using data_module::OrderDetailInfoList;
using pos_module::testing::spinUntil;
using DialogJson = nlohmann::ordered_json;
using Column = OrderDetailProductsModel::Column;

// Builds test entities from the same JSON shapes a server answer carries, so a case lists just the
// keys it needs and the remaining fields stay absent. It works for a whole detail, a single line,
// a bundled item or an eTIMS record alike.
template <class T>
T dialogEntity(const DialogJson& json) {
    // The converters must be set up before the first conversion. Calling this on every use lets
    // any test here run alone or in any order.
    data_module::initDataJsonConvert();
    return data_module::fromJsonAsT<T>(json).value();
}

// ---- pure rules ----

TEST(OrderDetailLineSums, FollowTheSourceThePromotionAndTheRefundState) {
    // Shared items with sums that are easy to follow. Origin: 10.5 x 2 + 1.0000000004 x 3 =
    // 24.0000000012, expected as 24.000000001, so the tiny fraction shows that the sum is cut to
    // nine decimals. Final: 8.25 x 2 + 0.5 x 3 = 18.
    const DialogJson items = DialogJson::array(
        {{{"originPriceIncludingTax", "10.5"}, {"finalPriceIncludingTax", "8.25"}, {"qty", 2}},
         {{"originPriceIncludingTax", "1.0000000004"}, {"finalPriceIncludingTax", "0.5"}, {"qty", 3}}});
    // One row runs all four rules on the same line, because they depend on each other: whether a
    // line counts as partly refunded decides whether its add-on sum joins the refund total. The
    // sums are compared as exact strings, so trailing zeros or a different rounding fail.
    struct Case {
        const char* name;
        DialogJson line;
        OrderDetailLineContext context;
        std::string origin, addOn, refundTotal;
        bool partly;
    };
    // Worked totals: the bundle refunds 50 + 18 x 1 returned unit = 68, and its origin sum is 100
    // + 24.000000001. The add-on line returned whole gives 90 + 18 = 108. With one of two units
    // returned, or with refundStatus 0, it stays at 90. The add-on sum itself is 18 in all three
    // add-on rows, since the refund state does not touch it.
    const std::vector<Case> cases{
        {"plain line, absent prices count as 0", {{"nums", "1"}}, {}, "0", "0", "0", false},
        {"bundle: its items' origin prices, refund total with items x refunded units",
         {{"promotionActType", 1},
          {"originPriceIncludingTax", "100"},
          {"finalReturnPriceTaxIncluded", "50"},
          {"nums", "2"},
          {"returnNums", "1"},
          {"promotionBundledSale", {{"bundledItems", items}}}},
         {.refundSource = true, .refundStatus = 1},
         "124.000000001",
         "0",
         "68",
         false},
        {"add-on line refunded whole: the add-on sum goes back",
         {{"promotionActType", 2},
          {"originPriceIncludingTax", "100"},
          {"finalReturnPriceTaxIncluded", "90"},
          {"nums", "1"},
          {"returnNums", "1"},
          {"promotionAddPurchase", {{"bundledItems", items}}}},
         {.refundSource = true, .refundStatus = 1},
         "124.000000001",
         "18",
         "108",
         false},
        {"add-on line refunded in part: no add-on sum",
         {{"promotionActType", 2},
          {"finalReturnPriceTaxIncluded", "90"},
          {"nums", "2"},
          {"returnNums", "1"},
          {"promotionAddPurchase", {{"bundledItems", items}}}},
         {.refundSource = true, .refundStatus = 1},
         "24.000000001",
         "18",
         "90",
         true},
        {"refund order not refunded yet: never partly, no add-on sum",
         {{"promotionActType", 2},
          {"finalReturnPriceTaxIncluded", "90"},
          {"nums", "2"},
          {"returnNums", "1"},
          {"promotionAddPurchase", {{"bundledItems", items}}}},
         {.refundSource = true, .refundStatus = 0},
         "24.000000001",
         "18",
         "90",
         false},
        {"a sale's line is never partly refunded",
         {{"promotionActType", 3},
          {"nums", "2"},
          {"returnNums", "1"},
          {"promotionGiftPurchase", {{"bundledItems", items}}}},
         {.refundSource = false, .refundStatus = 1},
         "24.000000001",
         "0",
         "0",
         false},
    };
    // The trace carries the row's name into each failure, and EXPECT rather than ASSERT lets the
    // later rules and rows still report after one mismatch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = dialogEntity<OrderDetailInfoList>(c.line);
        EXPECT_EQ(OrderDetailLineSums::originPriceSum(line), c.origin);
        EXPECT_EQ(OrderDetailLineSums::addOnFinalSum(line), c.addOn);
        EXPECT_EQ(OrderDetailLineSums::refundLineTotal(line, c.context), c.refundTotal);
        EXPECT_EQ(isPartlyRefunded(line, c.context), c.partly);
    }
}

// The count comes from the decimal text in nums: "1.5" gives 1, so the fraction is dropped, and a
// line without nums gives 0. The last cell of a row depends on the line kind: for a bundle it is
// item quantity times count, 3 x 2 = 6, while for an add-on line the count of 4 is ignored and the
// item's own quantity 1 remains.
TEST(OrderDetailLineSums, ThePopupCountAndRowsReadTheLineQuantity) {
    EXPECT_EQ(promotionPopupCount(dialogEntity<OrderDetailInfoList>({{"nums", "2"}})), 2);
    EXPECT_EQ(promotionPopupCount(dialogEntity<OrderDetailInfoList>({{"nums", "1.5"}})), 1);
    EXPECT_EQ(promotionPopupCount(dialogEntity<OrderDetailInfoList>(DialogJson::object())), 0);
    const auto item = dialogEntity<data_module::PromotionBundledItem>(
        {{"name", "Cable"}, {"qty", 3}, {"unitName", "pcs"}, {"serial", {"S1", "S2"}}});
    EXPECT_EQ(PromotionPopupView::rowTexts(item, 2, order_code::kBundleLine),
              (QStringList{"Cable", "S1\nS2", "3 pcs", "6"}));
    // Without serials the second cell shows dashes, and without a unit name the quantity stands
    // alone with no trailing space.
    const auto bare = dialogEntity<data_module::PromotionBundledItem>({{"name", "Bag"}, {"qty", 1}});
    EXPECT_EQ(PromotionPopupView::rowTexts(bare, 4, order_code::kAddOnLine),
              (QStringList{"Bag", "--", "1", "1"}));
}

// ---- timeline ----

// Texts of the TextViews of that object name, every TextView without one.
QStringList dialogTexts(const QWidget& root, const char* name = nullptr) {
    // findChildren searches the whole subtree but not the root itself, so a root that is a
    // TextView would not be listed. Texts come in child order, which the tests below rely on when
    // they compare whole lists.
    QStringList texts;
    const auto views = name ? root.findChildren<core_module::TextView*>(QString::fromUtf8(name))
                            : root.findChildren<core_module::TextView*>();
    for (auto* view : views) texts << view->text();
    return texts;
}

// The settlements arrive out of stage order on purpose. The one without paymentStage falls into
// stage 0, the groups come out ascending, and inside stage 2 Cash stays ahead of M-Pesa as in the
// input.
TEST(OrderPaymentTimelineTest, GroupsStagesInOrderWithTitlesAndTheFirstTime) {
    const auto settlements =
        dialogEntity<OrderDetailEntity>(
            {{"settlementList",
              {{{"paymentStage", 2}, {"paymentTypeDesc", "Cash"}, {"amount", "10"}, {"timeSecStr", " "}},
               {{"paymentTypeDesc", " "}, {"amount", "5"}},
               {{"paymentStage", 1}, {"paymentTypeDesc", "Card"}, {"amount", "7"}},
               {{"paymentStage", 2},
                {"paymentTypeDesc", "M-Pesa"},
                {"amount", "3"},
                {"timeSecStr", "2026-12-01 10:00:00"}}}}})
            .settlementList.value();
    const auto stages = orderPaymentStages(settlements);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].stage, 0);
    EXPECT_EQ(stages[1].stage, 1);
    EXPECT_EQ(stages[2].stage, 2);
    ASSERT_EQ(stages[2].settlements.size(), 2u);
    EXPECT_EQ(stages[2].settlements[0].paymentTypeDesc, "Cash");

    // Titles count from one, so stage 0 reads "Payment 1". A stage's time is the first one that is
    // not blank: Cash has just a space, so stage 2 takes M-Pesa's time, while stages 0 and 1 have
    // none and show dashes.
    OrderPaymentTimeline titled({.settlements = settlements, .showStageTitle = true});
    EXPECT_EQ(titled.stageCount(), 3);
    EXPECT_EQ(dialogTexts(titled, "paymentStageTitle"), (QStringList{"Payment 1", "Payment 2", "Payment 3"}));
    EXPECT_EQ(dialogTexts(titled, "paymentStageTime"), (QStringList{"--", "--", "2026-12-01 10:00:00"}));
    // Four settlements give four rows across three stages. The first row belongs to stage 0, whose
    // method is a single space, so blank text is treated like a missing value.
    const auto rows = titled.findChildren<QWidget*>("paymentStageRow");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->findChildren<core_module::TextView*>().first()->text(), "--");  // blank method
    // Stage titles are off unless asked for, and an empty settlement list builds a timeline with
    // no stages instead of a placeholder row.
    OrderPaymentTimeline plain({.settlements = settlements});
    EXPECT_TRUE(dialogTexts(plain, "paymentStageTitle").isEmpty());
    OrderPaymentTimeline none({});
    EXPECT_EQ(none.stageCount(), 0);
}

// ---- headers ----

TEST(OrderDetailHeadersTest, ShowDashesChipsOnlyForKnownCodesAndOptionalRows) {
    // A header must be buildable before there is any detail. Fixed rows stay and show dashes,
    // while the optional rows are left out altogether, which is why valueOf and shows are checked
    // separately.
    const RetailOrderDetailHeader empty(std::nullopt);
    for (const char* label : {"Date", "Retail Order No.", "Transaction No", "Customer", "Receipt No.",
                              "Create Time", "Created By", "Salesperson"})
        EXPECT_EQ(empty.valueOf(label), "--") << label;
    EXPECT_TRUE(empty.chips().isEmpty());
    EXPECT_FALSE(empty.shows("General Notes"));
    EXPECT_FALSE(empty.shows("Estimated Pickup Date"));

    // The refund header differs from the sale header when there is no detail: it keeps one chip
    // with dashes, where the sale header has no chip at all.
    const RefundOrderDetailHeader emptyRefund(std::nullopt);
    ASSERT_EQ(emptyRefund.chips().size(), 1);
    EXPECT_EQ(emptyRefund.chips().first()->text(), "--");
    EXPECT_EQ(emptyRefund.valueOf("Refund Type"), "--");
    EXPECT_FALSE(emptyRefund.shows("General Notes"));

    // Order status 4 and payment status 0 have no chip of their own, so neither appears. The
    // pickup date row needs a line with promotionActType 5 as well as the date, and this sale has
    // both.
    const auto sale = dialogEntity<OrderDetailEntity>({{"form",
                                                        {{"orderStatus", 4},
                                                         {"paymentStatus", 0},
                                                         {"paymentIdentifier", {"T-1", "T-2"}},
                                                         {"data", "Gift wrap"},
                                                         {"expectedDeliveryTimeStr", "2026-12-24"}}},
                                                       {"infoList", {{{"promotionActType", 5}}}}});
    const RetailOrderDetailHeader header(sale);
    EXPECT_TRUE(header.chips().isEmpty());
    EXPECT_EQ(header.valueOf("Transaction No"), "T-1,T-2");
    EXPECT_EQ(header.valueOf("General Notes"), "Gift wrap");
    EXPECT_EQ(header.valueOf("Estimated Pickup Date"), "2026-12-24");

    // The copy changes one cause per row. The pickup date text is still in the form, but the line
    // list no longer holds a type 5 line, so the row disappears. An empty note hides its row,
    // whereas an empty list of payment identifiers keeps the row and shows dashes.
    auto paid = sale;
    paid.form->orderStatus = 2;
    paid.form->paymentStatus = 1;
    paid.form->paymentIdentifier = std::vector<std::string>{};
    paid.form->data = "";
    paid.infoList = std::vector<OrderDetailInfoList>{OrderDetailInfoList{}};
    const RetailOrderDetailHeader paidHeader(paid);
    ASSERT_EQ(paidHeader.chips().size(), 2);
    EXPECT_EQ(paidHeader.chips()[0]->text(), "Completed");
    EXPECT_EQ(paidHeader.chips()[1]->text(), "Partially Paid");
    EXPECT_EQ(paidHeader.chips()[1]->fillColor(), QColor::fromRgba(0xFFFF8D28u));
    EXPECT_EQ(paidHeader.valueOf("Transaction No"), "--");
    EXPECT_FALSE(paidHeader.shows("General Notes"));
    EXPECT_FALSE(paidHeader.shows("Estimated Pickup Date"));

    // The refund type arrives as text, not as a number. An empty string and an absent value both
    // end as dashes.
    EXPECT_EQ(RefundOrderDetailHeader::refundTypeText("1"), "Return and Refund");
    EXPECT_EQ(RefundOrderDetailHeader::refundTypeText("2"), "Refund Only");
    EXPECT_EQ(RefundOrderDetailHeader::refundTypeText(""), "--");
    EXPECT_EQ(RefundOrderDetailHeader::refundTypeText(std::nullopt), "--");
}

// ---- eTIMS ----

std::string dialogQrText(EtimsQrCode& code) {
    // The 40 extra pixels with the widget drawn at (20, 20) leave a white border of 20 on every
    // side. A reader needs such a quiet zone to find the code, and the widget's own margin can be
    // 0.
    QImage image(code.size() + QSize(40, 40), QImage::Format_RGB32);
    image.fill(Qt::white);
    code.render(&image, QPoint(20, 20));
    // Enlarging four times gives each module more pixels, so an 84 pixel code in its border
    // becomes 496 pixels wide. The reader is handed a luminance view, hence the grey format with
    // one byte per pixel.
    const QImage grey = image.scaled(image.size() * 4).convertToFormat(QImage::Format_Grayscale8);
    // The view refers to the pixels of the grey image without copying them, so that image has to
    // live until the read is done. The row length is passed explicitly because Qt pads each row to
    // a multiple of four bytes, which can be more than the width.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    const auto& bytes = result.bytes();  // the same whatever text() answers in this batch
    return std::string(bytes.begin(), bytes.end());
}

// The marker separates a view that was not built from one that is there with empty text. The eTIMS
// table needs both: a row may expect "<absent>", "--" or "" and each means something different.
QString dialogText(const QWidget& root, const char* name) {
    auto* view = root.findChild<core_module::TextView*>(name);
    return view ? view->text() : QStringLiteral("<absent>");
}

TEST(EtimsDetailBoxTest, ShowsEachStatusWithDashesForMissingValues) {
    // The expected texts use the marker of dialogText for views that must not exist. An empty qr
    // means that no code may be shown, and the margin of -1 in those rows is a filler that is not
    // compared.
    struct Case {
        std::optional<int64_t> status;
        DialogJson info;
        bool refund;
        QString message, scuLine, dateTime, internal, signature, scuId, failReason;
        std::string qr;
        int qrMargin;
    };
    // The blank etimsUrl makes the box fall back to offlineUrl, whose surrounding spaces must be
    // gone from the encoded link. Both dates are set, so the expected date tells which of the two
    // was read: the sale row shows 2026-12-01 and the refund row 2026-12-02.
    const DialogJson full = {{"serialNumber", "SCU9"},   {"invoiceNumber", "77"},
                             {"saleDate", "2026-12-01"}, {"creditNoteDate", "2026-12-02"},
                             {"internalData", ""},       {"receiptSignature", "SIG"},
                             {"etimsUrl", "   "},        {"offlineUrl", " https://kra.example/v?i=77 "}};
    // A null info becomes an absent eTIMS record below. Status 2 without a record still builds its
    // detail rows and fills them with dashes, while statuses 1 and 3 do not build them. Only
    // status 3 has the fail reason. The empty internalData stays empty in the sale row but reads
    // as dashes in the pending refund row.
    const std::vector<Case> cases{
        {1, nullptr, false, "Order has not been pushed to eTIMS yet.", "<absent>", "<absent>", "<absent>",
         "<absent>", "<absent>", "<absent>", "", -1},
        {2, nullptr, false, "Order has been successfully pushed to eTIMS.", "SCU Invoice No: --/--", "--",
         "--", "--", "--", "<absent>", "", -1},
        {2, full, false, "Order has been successfully pushed to eTIMS.", "SCU Invoice No: SCU9/77",
         "2026-12-01", "", "SIG", "SCU9", "<absent>", "https://kra.example/v?i=77", 0},
        {4, full, true,
         "eTIMS verification is taking longer than expected. The invoice will be verified automatically once "
         "a "
         "response is received.",
         "SCU Invoice No: SCU9/77", "2026-12-02", "--", "SIG", "SCU9", "<absent>",
         "https://kra.example/v?i=77", 10},
        {3, nullptr, false, "Push to eTIMS failed.", "<absent>", "<absent>", "<absent>", "<absent>",
         "<absent>", "--", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.value_or(0));
        // The box takes a plain value with optional parts, so it can be tested without a page, a
        // bloc or a server.
        EtimsDetailDesktopBox box(
            {.status = c.status,
             .etimsInfo = c.info.is_null()
                              ? std::nullopt
                              : std::optional(dialogEntity<data_module::EtimsInfoEntity>(c.info)),
             .isRefund = c.refund});
        EXPECT_EQ(dialogText(box, "etimsMessage"), c.message);
        EXPECT_EQ(dialogText(box, "etimsScuLine"), c.scuLine);
        EXPECT_EQ(dialogText(box, "etimsDateTime"), c.dateTime);
        EXPECT_EQ(dialogText(box, "etimsInternalData"), c.internal);
        EXPECT_EQ(dialogText(box, "etimsReceiptSignature"), c.signature);
        EXPECT_EQ(dialogText(box, "etimsScuId"), c.scuId);
        EXPECT_EQ(dialogText(box, "etimsFailReason"), c.failReason);
        // A hard assert, because the block after it reads the code: presence has to match the
        // table first, and rows without a code then skip the size, margin and link checks.
        ASSERT_EQ(box.qrCode() != nullptr, !c.qr.empty());
        if (box.qrCode()) {
            EXPECT_EQ(box.qrCode()->size(), QSize(84, 84));
            EXPECT_EQ(box.qrCode()->margin(), c.qrMargin);
            EXPECT_EQ(dialogQrText(*box.qrCode()), c.qr);
        }
        // The chip inside the box is the variant without an icon, whatever the status. The variant
        // with icons is covered by the chip test.
        const auto chips = box.findChildren<core_module::EtimsStatusChip*>();
        ASSERT_EQ(chips.size(), 1);
        EXPECT_TRUE(chips.first()->iconName().isEmpty());
    }
    // A status outside 1 to 4, or none at all, collapses the box to zero size without a chip, so
    // an unexpected code takes no room in the layout.
    for (std::optional<int64_t> other :
         {std::optional<int64_t>(0), std::optional<int64_t>(7), std::optional<int64_t>()}) {
        EtimsDetailDesktopBox box({.status = other});
        EXPECT_EQ(box.size(), QSize(0, 0));
        EXPECT_TRUE(box.findChildren<core_module::EtimsStatusChip*>().isEmpty());
    }
    // The counterpart of the fallback above: when etimsUrl holds text it wins over offlineUrl, and
    // it is trimmed too.
    EtimsDetailDesktopBox trimmed({.status = 2,
                                   .etimsInfo = dialogEntity<data_module::EtimsInfoEntity>(
                                       {{"etimsUrl", " https://a.example/q "}, {"offlineUrl", "x"}})});
    ASSERT_NE(trimmed.qrCode(), nullptr);
    EXPECT_EQ(dialogQrText(*trimmed.qrCode()), "https://a.example/q");
}

// The languages come from the generated message files, so a newly shipped locale is covered
// without touching this test. Status 1 keeps the translator's spelling, and the other statuses are
// upper-cased.
TEST(EtimsStatusChipTest, UpperCasesEveryStatusButTheFirstInEveryShippedLocale) {
    const QDir intl(
        QString::fromStdString((pavu_test::sourceDir() / "packages/core_base/generated/intl").string()));
    const auto tables = intl.entryList({"messages_*.json"});
    // Guards against a wrong directory: with an empty list the loop below would not run and the
    // test would pass without checking anything.
    ASSERT_GT(tables.size(), 1);
    for (const auto& table : tables) {
        // "messages_" is 9 characters and ".json" is 5, so 14 characters are not part of the
        // language. For messages_en.json, 16 long, this takes 2 characters from position 9: "en".
        const QString language = table.mid(9, table.size() - 14);
        SCOPED_TRACE(language.toStdString());
        const auto s = testing::loadTexts(language.toUtf8().constData());
        // A default-constructed QLocale takes the default locale of that moment, so it is made
        // inside the loop after the texts are loaded. Upper-casing depends on the locale, so plain
        // ASCII rules would not do.
        const QLocale locale;
        EXPECT_EQ(core_module::EtimsStatusChip(1).text(), s.yet_to_be_pushed());
        EXPECT_EQ(core_module::EtimsStatusChip(2).text(), locale.toUpper(s.completed()));
        EXPECT_EQ(core_module::EtimsStatusChip(3).text(), locale.toUpper(s.failed()));
        EXPECT_EQ(core_module::EtimsStatusChip(9).text(), locale.toUpper(s.pending_t()));
    }
    // The loop leaves whichever language came last, so English is loaded again before fixed words
    // are compared.
    testing::loadTexts("en");
    EXPECT_EQ(core_module::EtimsStatusChip(2).text(), "COMPLETED");
    struct Colours {
        int64_t status;
        QRgb ink, fill;
        const char* icon;
    };
    // Colours are written as alpha, red, green, blue. Status 5 stands for the codes without a case
    // of their own and gets the clock, matching status 9 above, which takes the pending text.
    // Status 1 has no icon even when icons are asked for.
    for (const auto& c : {Colours{1, 0xFF98A2B3u, 0xFFF6F6F6u, ""},
                          Colours{2, 0xFF008F1Au, 0xFFE5F4E8u, "images/ic_check_circle.svg"},
                          Colours{3, 0xFFFFFFFFu, 0xFFFE5E37u, "images/ic_x_circle.svg"},
                          Colours{5, 0xFFE5A000u, 0xFFFFF1C2u, "images/ic_clock2.svg"}}) {
        const core_module::EtimsStatusChip chip(c.status, true);
        EXPECT_EQ(chip.textColor().rgba(), c.ink) << c.status;
        EXPECT_EQ(chip.fillColor().rgba(), c.fill) << c.status;
        EXPECT_EQ(chip.iconName(), c.icon) << c.status;
        EXPECT_EQ(chip.height(), 22);
    }
    // A fill passed by the caller replaces the default for status 1 but not for status 2, whose
    // colour carries the result.
    EXPECT_EQ(core_module::EtimsStatusChip(1, true, QColor(Qt::white)).fillColor(), QColor(Qt::white));
    EXPECT_EQ(core_module::EtimsStatusChip(2, true, QColor(Qt::white)).fillColor().rgba(), 0xFFE5F4E8u);
}

// ---- serial dialog ----

TEST(OrderSerialDialogTest, FiveNumbersFillTheBoxASixthScrollsAndNoneShowsTheHeaders) {
    // Sizes and scroll ranges are settled when the dialog is laid out, so it is shown and the
    // pending events are handled before anything is measured. Handing back the owner keeps the
    // dialog alive for the checks and destroys it at the end of the test.
    const auto shown = [](std::optional<std::vector<std::string>> serials) {
        auto dialog = std::make_unique<OrderSerialDialog>(serials);
        dialog->resize(600, 500);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    };
    // Five rows of 36 make 180, exactly the height of the list, so there is nothing to scroll. A
    // change of row height or list height has to keep that product.
    auto five = shown(std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"});
    EXPECT_EQ(five->box()->width(), 354);
    EXPECT_GE(five->box()->height(), 200);
    EXPECT_EQ(five->list()->height(), 180);
    EXPECT_EQ(five->list()->count(), 5);
    EXPECT_EQ(five->list()->visualItemRect(five->list()->item(0)).height(), 36);
    EXPECT_EQ(five->list()->verticalScrollBar()->maximum(), 0);
    // Six rows need 216 of the 180 available, which gives the scroll bar a range. The long last
    // number also puts a wide text through the same layout.
    auto six = shown(
        std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6-with-a-very-long-serial-number-text"});
    EXPECT_GT(six->list()->verticalScrollBar()->maximum(), 0);
    // Absent serials are accepted like an empty list: the header stays and no row is added.
    auto none = shown(std::nullopt);
    EXPECT_EQ(none->list()->count(), 0);
    EXPECT_EQ(dialogText(*none, "orderSerialHeader"), "Serial Number");
}

// ---- the dialog against the dev server ----

constexpr const char* kDialogSaleInfo = "/api/pos/posOrder/order/info";
constexpr const char* kDialogReturnInfo = "/api/pos/posOrder/return/info";
// A refund has two info endpoints. The source's useErpInfo flag picks this one, and the other
// refunds read the return endpoint above.
constexpr const char* kDialogErpInfo = "/api/business/posSaleReturnOrder/erp/info";
constexpr const char* kDialogStatus = "/api/base/digitax/business/integration/getStatus";
constexpr const char* kDialogSalePush = "/api/pos/posOrder/order/pushEtimsPosSaleOrder";
constexpr const char* kDialogReturnPush = "/api/pos/posOrder/return/pushEtimsPosSaleOrder";

// Wraps a payload the way the API client expects its answers: the code is the string "1" for
// success. The payload can be an object, a number or a bool, so the status and push answers use
// the same helper.
std::string dialogEnvelope(const DialogJson& info) {
    return DialogJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// One item whose prices differ, so a test can tell which was added: 20 raises an origin price and
// 15.50 shows up as the add-on. With a quantity of 1 the sums stay simple.
DialogJson dialogItems() {
    return DialogJson::array({{{"name", "Case"},
                               {"qty", 1},
                               {"unitName", "pcs"},
                               {"originPriceIncludingTax", "20"},
                               {"finalPriceIncludingTax", "15.5"}}});
}

// A partly paid credit sale: an add-on line with serials, a bundle line and a plain line.
DialogJson dialogCreditSale() {
    // The amounts agree with each other: 300 in cash and 200 by card are the 500 paid, and 1183 -
    // 500 leaves the 683 due. Tests copy this detail and change single fields, so altering a
    // number here moves the expected texts in several of them.
    return {{"form",
             {{"id", 9101},
              {"number", "SO-9101"},
              {"subNumber", "R-55"},
              {"timeStr", "2026-12-18"},
              {"orderType", 3},
              {"orderStatus", 1},
              {"paymentStatus", 1},
              {"total", "1200"},
              {"discount", "10.004"},
              {"promotionDiscountAmount", "5.004"},
              {"couponAmount", "0"},
              {"pointDeductPoints", 20},
              {"pointDeductAmount", "2"},
              {"actual", "1183"},
              {"paidDepositAmount", "500"},
              {"balanceDueAmount", "683"},
              {"pointEarnPoints", 11},
              {"profitMarginEarnPoints", 1},
              {"etimsPushStatus", 3},
              {"etimsFailRemark", "KRA offline"},
              {"relationDTO", {{"id", 4400}}}}},
            {"infoList",
             {{{"id", 1},
               {"goodsName", "Phone X with a rather long product name that is cut"},
               {"goodSpecificsNumber", "SKU-1"},
               {"multiUnitName", "pcs"},
               {"originPriceIncludingTax", "1000"},
               {"finalPriceIncludingTax", "980"},
               {"finalPriceTaxIncluded", "995.5"},
               {"nums", "1"},
               {"serial", {"SN-1"}},
               {"promotionActType", 2},
               {"promotionAddPurchase", {{"bundledItems", dialogItems()}}}},
              {{"id", 2},
               {"goodsName", "Starter kit"},
               {"originPriceIncludingTax", "150"},
               {"finalPriceIncludingTax", "150"},
               {"finalPriceTaxIncluded", "300"},
               {"nums", "2"},
               {"promotionActType", 1},
               {"promotionBundledSale", {{"bundledItems", dialogItems()}}}},
              {{"id", 3},
               {"goodsName", "Cable"},
               {"finalPriceIncludingTax", "5"},
               {"finalPriceTaxIncluded", "5"},
               {"nums", "1"}}}},
            {"settlementList",
             {{{"paymentStage", 0},
               {"paymentTypeDesc", "Cash"},
               {"amount", "300"},
               {"timeSecStr", "2026-12-18 09:00"}},
              {{"paymentStage", 1},
               {"paymentTypeDesc", "Card"},
               {"amount", "200"},
               {"timeSecStr", "2026-12-18 12:00"}}}}};
}

// A refund of that sale's add-on line in part, with its serial back.
DialogJson dialogRefund(int64_t refundStatus) {
    // One of two units is returned, which makes the line partly refunded once refundStatus is 1.
    // With 0 the same amounts are still in the payload, so a test can show that the dialog hides
    // them because of the status and not for want of data.
    return {{"form",
             {{"id", 7001},
              {"number", "SO-9101"},
              {"refundStatus", refundStatus},
              {"refundStatusDesc", "Refunded"},
              {"refundType", "1"},
              {"returnActual", "90"},
              {"actualRefundAmount", "88"},
              {"refundDeductPoints", 5},
              {"refundDeductAmount", "0.5"},
              {"refundEarnPoints", 3},
              {"etimsPushStatus", 1},
              {"relationDTO", {{"id", 4400}}}}},
            {"infoList",
             {{{"id", 1},
               {"goodsName", "Phone X"},
               {"nums", "2"},
               {"returnNums", "1"},
               {"returnSerial", {"SN-1"}},
               {"finalReturnPriceTaxIncluded", "90"},
               {"finalPriceIncludingTax", "980"},
               {"promotionActType", 2},
               {"productionMethod", "MADE_TO_ORDER"},
               {"preparedQuantity", "1"},
               {"promotionAddPurchase", {{"bundledItems", dialogItems()}}}}}},
            {"settlementList", {{{"paymentTypeDesc", "Cash"}, {"amount", "88"}}}}};
}

// Each test talks to a real HTTP server in the same process through the real API client, so
// endpoint paths, request bodies and JSON conversion are covered along with the widgets. A test
// first registers its answers and then opens a page, because loading starts with the page.
class OrderDetailDialogTest : public testing::PosSyncThreadFixture, public testing::RootWindowParts {
protected:
    void SetUp() override {
        // A failed assert inside the base SetUp just returns from that function. The wrapper turns
        // it into a stop here as well, so nothing below runs on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        openAppAndStoreDatabases();
        ASSERT_GT(server.start(), 0);
        // The client is made after the server has started because it needs the server's base URL.
        // It gets no interceptors, so requests go out as the code under test builds them.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(session);
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        DI::registerSingleton<service_module::UserOpenService>(users);
        showRootWindow({1280, 900});
        // A toast may be left from an earlier test, and toast texts are compared below. Deleting a
        // null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The page goes first, while the services it was built on are still registered.
        page.reset();
        navigator->popUntilRoot(true);
        // Widgets closed by the navigator may be waiting for deferred deletion, which needs an
        // event loop turn. Sending those events now destroys them before the registrations below
        // are taken away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Answers for one path are used in the order they were added, and one without a times limit
    // keeps answering. A second serve for the same path therefore takes effect after clearFaults,
    // or after a limited answer before it is used up.
    void serve(const std::string& path, const DialogJson& info) {
        server.addFault({.path = path, .body = dialogEnvelope(info)});
    }
    // The status endpoint answers a bare 1 or 0 as its info. The dialog reads it to decide whether
    // the company has eTIMS, which adds the third tab and allows the push button.
    void integrated(bool on) { server.addFault({.path = kDialogStatus, .body = dialogEnvelope(on ? 1 : 0)}); }
    // Counts over the whole life of the server, and clearFaults is used between pages without
    // resetting it. A test that opens several pages on one path compares with a count taken
    // before.
    int requestsOf(const std::string& path) const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }
    // Later requests overwrite earlier ones, so the last body remains. The result is empty when
    // the path was not asked for.
    std::string lastBodyOf(const std::string& path) const {
        std::string body;
        for (const auto& r : server.requests())
            if (r.path == path) body = r.body;
        return body;
    }
    // A shown page whose first load has finished.
    OrderDetailDeskLayout& open(OrderDetailSource source) {
        // The new page replaces the one held before, which is destroyed here. A layout, table or
        // model reference from an earlier open is dangling from this point and must not be used
        // again.
        page = std::make_unique<NewOrderDetailPage>(source);
        page->resize(1200, 900);
        page->show();
        // the layout hears of the state after the bloc has it
        EXPECT_TRUE(spinUntil([&] {
            return page->bloc().state().pageStatus != core_module::DataLoadingStatus::loading &&
                   page->layout()->loadingView() == nullptr;
        }));
        return *page->layout();
    }
    // The tab content depends on the selected tab, so the first tab is chosen before the cast. The
    // check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    OrderDetailProductsTable& products(OrderDetailDeskLayout& layout) {
        layout.selectTab(0);
        auto* table = qobject_cast<OrderDetailProductsTable*>(layout.tabContent());
        EXPECT_NE(table, nullptr);
        return *table;
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    // Held for the whole test so that each amount is formatted with the "KSh" prefix that the
    // expected texts contain.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    std::unique_ptr<NewOrderDetailPage> page;
};

TEST_F(OrderDetailDialogTest, EachSourceReadsItsEndpointAndShowsItsPresentation) {
    integrated(true);
    serve(kDialogSaleInfo, dialogCreditSale());
    serve(kDialogReturnInfo, dialogRefund(1));
    serve(kDialogErpInfo, dialogRefund(0));
    struct Case {
        OrderDetailSource source;
        const char* endpoint;
        QString title, secondTab;
        int tabs;
        const char* headerClass;
    };
    // Integration is on for all three, yet the ERP variant has two tabs: a refund read from there
    // has no eTIMS tab. The header is compared by its full class name, namespace included, to show
    // that the source picks the class.
    const std::vector<Case> cases{
        {RetailOrderDetailSource{.orderId = 9101}, kDialogSaleInfo, "Order Details", "Payment", 3,
         "pos_module::RetailOrderDetailHeader"},
        {RefundOrderDetailSource{.orderId = 7001}, kDialogReturnInfo, "Refund Details", "Refund Payment", 3,
         "pos_module::RefundOrderDetailHeader"},
        {RefundOrderDetailSource{.orderId = 7001, .useErpInfo = true}, kDialogErpInfo, "Refund Details",
         "Refund Payment", 2, "pos_module::RefundOrderDetailHeader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // Both refund pages and the sale count on the same server, so the difference proves that
        // one opening sends exactly one info request to its own endpoint.
        const int before = requestsOf(c.endpoint);
        auto& layout = open(c.source);
        EXPECT_EQ(requestsOf(c.endpoint), before + 1);
        EXPECT_EQ(layout.isRefundSource(), isRefundSource(c.source));
        EXPECT_EQ(dialogTexts(layout).contains(c.title), true);
        ASSERT_NE(layout.tabBar(), nullptr);
        EXPECT_EQ(layout.tabBar()->count(), c.tabs);
        EXPECT_EQ(layout.tabBar()->tabText(0), "Products");
        EXPECT_EQ(layout.tabBar()->tabText(1), c.secondTab);
        ASSERT_NE(layout.header(), nullptr);
        EXPECT_STREQ(layout.header()->metaObject()->className(), c.headerClass);
    }
}

TEST_F(OrderDetailDialogTest, TheSummaryRowsOfASaleAndOfARefund) {
    integrated(false);
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& sale = open(RetailOrderDetailSource{.orderId = 9101});
    // Discount is 10.004 + 5.004 + 0 = 15.008, shown as 15.01. Rounding each part first would give
    // 15.00, so the sum has to be rounded at the end. Points earned are 11 + 1 = 12.
    const QList<QPair<QString, QString>> saleRows{{"Total Product Amount", "KSh1,200.00"},
                                                  {"Discount Amount", "KSh15.01"},
                                                  {"Points to Use", "(20 Pts) KSh2.00"},
                                                  {"Total Amount", "KSh1,183.00"},
                                                  {"Amount Paid", "KSh500.00"},
                                                  {"Balance Due", "KSh683.00"},
                                                  {"Points Earned", "+12"}};
    EXPECT_EQ(sale.summaryRows(), saleRows);
    EXPECT_EQ(sale.tabBar()->count(), 2);
    EXPECT_EQ(sale.pushButton(), nullptr);  // no eTIMS for this company

    // This refund is not completed, so both amounts show dashes although the payload holds 90 and
    // 88. The two point rows do not wait for the status.
    serve(kDialogReturnInfo, dialogRefund(0));
    auto& unrefunded = open(RefundOrderDetailSource{.orderId = 7001});
    const QList<QPair<QString, QString>> refundRows{{"Total Refund Amount", "--"},
                                                    {"Actual Refund Amount", "--"},
                                                    {"Redeemed Points Refunded", "(5 Pts) KSh0.50"},
                                                    {"Earned Points Refunded", "3 Pts"}};
    EXPECT_EQ(unrefunded.summaryRows(), refundRows);
}

TEST_F(OrderDetailDialogTest, PushToEtimsShowsForStatusesOneAndThreeAndSendsTheSourcesId) {
    integrated(true);
    server.addFault({.path = kDialogSalePush, .body = dialogEnvelope(true)});
    server.addFault({.path = kDialogReturnPush, .body = dialogEnvelope(true)});
    // Statuses 1 and 3 offer the push, 2 and 4 do not. The eTIMS tab is there for all four, so the
    // button depends on the order's status while the tab depends on the company.
    for (const auto& [status, shown] :
         std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}, {4, false}}) {
        auto sale = dialogCreditSale();
        sale["form"]["etimsPushStatus"] = status;
        // The sale answer of the previous round would otherwise keep answering first and the new
        // status would not reach the page. Clearing also drops the integration status, so that has
        // to be registered again each time.
        server.clearFaults();
        integrated(true);
        server.addFault({.path = kDialogSalePush, .body = dialogEnvelope(true)});
        serve(kDialogSaleInfo, sale);
        auto& layout = open(RetailOrderDetailSource{.orderId = 9101});
        EXPECT_EQ(layout.pushButton() != nullptr, shown) << status;
        EXPECT_EQ(layout.tabBar()->count(), 3);
    }
    server.clearFaults();
    integrated(true);
    server.addFault({.path = kDialogSalePush, .body = dialogEnvelope(true)});
    server.addFault({.path = kDialogReturnPush, .body = dialogEnvelope(true)});
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& retail = open(RetailOrderDetailSource{.orderId = 9101});
    ASSERT_NE(retail.pushButton(), nullptr);
    // Taps through the button's own gesture detector, so the wiring from button to request is
    // tested as well. The result tells whether the tap was accepted.
    ASSERT_TRUE(dynamic_cast<core_module::detail::ButtonBox*>(retail.pushButton())->gestureDetector()->tap());
    ASSERT_TRUE(spinUntil([&] { return requestsOf(kDialogSalePush) == 1; }));
    // Both sides are parsed so that spacing does not matter. A sale sends the id of its source,
    // 9101, although its form also holds a related id of 4400.
    EXPECT_EQ(nlohmann::json::parse(lastBodyOf(kDialogSalePush)), nlohmann::json::parse(R"({"id":[9101]})"));
    ASSERT_TRUE(spinUntil([] { return testing::toastLabelsText().contains("Pushing to eTIMS..."); }));

    serve(kDialogReturnInfo, dialogRefund(1));
    auto& refund = open(RefundOrderDetailSource{.orderId = 7001});
    ASSERT_NE(refund.pushButton(), nullptr);
    // A refund sends the 4400 of relationDTO, not its own 7001. The handler is called directly
    // here, as the button's wiring is already covered by the sale.
    refund.onPushEtims();
    ASSERT_TRUE(spinUntil([&] { return requestsOf(kDialogReturnPush) == 1; }));
    EXPECT_EQ(nlohmann::json::parse(lastBodyOf(kDialogReturnPush)),
              nlohmann::json::parse(R"({"id":[4400]})"));
}

TEST_F(OrderDetailDialogTest, TheProductsTabPerSource) {
    integrated(false);
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& sale = open(RetailOrderDetailSource{.orderId = 9101});
    auto& table = products(sale);
    auto* model = table.model();
    // A sale has eight columns and no refund quantity, for which sectionOf answers -1. Cells are
    // addressed through the Column value and not a fixed position, since a refund has one column
    // more.
    EXPECT_EQ(model->columnCount(), 8);
    EXPECT_EQ(model->sectionOf(Column::refundQuantity), -1);
    // The area below the header is 224 high, four rows of 56, although this sale has three lines.
    EXPECT_EQ(table.table()->height() - table.table()->horizontalHeader()->height(), 224);
    EXPECT_EQ(table.table()->rowHeight(0), 56);
    // The add-on line's origin is 1000 + 20 = 1020, and its final price keeps 980 with the add-on
    // of 15.50 on a second line. The bundle's origin is 150 + 20 = 170: its items are added once
    // and not multiplied by the line's quantity of 2.
    EXPECT_EQ(model->text(0, Column::originPrice), "KSh1,020.00");
    EXPECT_EQ(model->text(0, Column::finalPrice), "KSh980.00\n(+15.50)");
    EXPECT_EQ(model->text(0, Column::total), "KSh995.50");
    EXPECT_EQ(model->text(1, Column::originPrice), "KSh170.00");
    EXPECT_EQ(model->data(model->index(0, model->sectionOf(Column::name)), Qt::ToolTipRole).toString(),
              "Phone X with a rather long product name that is cut");
    // the add-on line offers its popup; the plain line has no label
    auto* popup = table.cellWidget(0, Column::name)->findChild<core_module::CustomPopup*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->params().contentWidth, 363);
    EXPECT_TRUE(static_cast<PromotionKindLabel*>(popup->child())->showArrow());
    EXPECT_EQ(table.cellWidget(2, Column::name)->findChild<PromotionKindLabel*>(), nullptr);
    // a serial line's quantity opens the serial dialog; the others are inert
    auto* link = qobject_cast<zu_devora_zar::SingleGestureDetector*>(table.cellWidget(0, Column::quantity));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(qobject_cast<zu_devora_zar::SingleGestureDetector*>(table.cellWidget(2, Column::quantity)),
              nullptr);
    // The number of dialogs is compared with the one before the tap, and the dialog is looked up
    // after the wait because opening it may take some turns of the event loop.
    const int dialogsBefore = openDialogs();
    ASSERT_TRUE(link->tap());
    ASSERT_TRUE(spinUntil([&] { return openDialogs() == dialogsBefore + 1; }));
    auto* serials = window.findChild<OrderSerialDialog*>();
    ASSERT_NE(serials, nullptr);
    EXPECT_EQ(serials->list()->count(), 1);
    EXPECT_EQ(serials->list()->item(0)->text(), "SN-1");

    serve(kDialogReturnInfo, dialogRefund(1));
    auto& refund = open(RefundOrderDetailSource{.orderId = 7001});
    auto& refundTable = products(refund);
    auto* refundModel = refundTable.model();
    EXPECT_EQ(refundModel->columnCount(), 9);
    EXPECT_EQ(refundModel->headerData(refundModel->sectionOf(Column::refundQuantity), Qt::Horizontal,
                                      Qt::DisplayRole),
              "Refund QTY");
    // partly refunded: no add-on sum, a bare label without arrow or popup
    EXPECT_EQ(refundModel->text(0, Column::finalPrice), "KSh980.00");
    EXPECT_EQ(refundModel->text(0, Column::total), "KSh90.00");
    auto* name = refundTable.cellWidget(0, Column::name);
    EXPECT_EQ(name->findChild<core_module::CustomPopup*>(), nullptr);
    ASSERT_NE(name->findChild<PromotionKindLabel*>(), nullptr);
    EXPECT_FALSE(name->findChild<PromotionKindLabel*>()->showArrow());
    // The refund quantity cell holds a link because returned serials exist, and the made-to-order
    // line adds its prepared quantity to the cell. The texts are joined since that word may sit in
    // any of the cell's views.
    auto* refundQuantity = refundTable.cellWidget(0, Column::refundQuantity);
    ASSERT_NE(refundQuantity, nullptr);
    EXPECT_NE(refundQuantity->findChild<zu_devora_zar::SingleGestureDetector*>(), nullptr);
    EXPECT_TRUE(dialogTexts(*refundQuantity).join("").contains("Prepared"));
}

TEST_F(OrderDetailDialogTest, ThePaymentTabInItsOrder) {
    integrated(false);
    auto empty = dialogCreditSale();
    // An empty list, not a missing one. The sale then shows the empty view with the same wording a
    // refund would use.
    empty["settlementList"] = DialogJson::array();
    serve(kDialogSaleInfo, empty);
    auto& none = open(RetailOrderDetailSource{.orderId = 9101});
    none.selectTab(1);
    auto* emptyView = qobject_cast<core_module::ListEmptyView*>(none.tabContent());
    ASSERT_NE(emptyView, nullptr);
    EXPECT_EQ(emptyView->text(), "No refund record yet");

    // Without clearing, the sale without settlements would go on answering this path.
    server.clearFaults();
    integrated(false);
    auto presale = dialogCreditSale();
    // Changing the plain third line to type 5 is enough: a single such line among others switches
    // the tab from the timeline to the payment section, though the settlements are the same as in
    // the credit sale below.
    presale["infoList"][2]["promotionActType"] = 5;
    serve(kDialogSaleInfo, presale);
    auto& presaleLayout = open(RetailOrderDetailSource{.orderId = 9101});
    presaleLayout.selectTab(1);
    EXPECT_NE(qobject_cast<OrderDetailPaymentSection*>(presaleLayout.tabContent()), nullptr);

    server.clearFaults();
    integrated(false);
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& credit = open(RetailOrderDetailSource{.orderId = 9101});
    credit.selectTab(1);
    auto* timeline = qobject_cast<OrderPaymentTimeline*>(credit.tabContent());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(dialogTexts(*timeline, "paymentStageTitle"), (QStringList{"Payment 1", "Payment 2"}));

    // A refund shows a table even with a type 5 line, so the rule for sales does not apply to it.
    // Its one settlement is listed for status 1 and left out for status 0, where the headers
    // remain.
    for (const auto& [refundStatus, rows] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}) {
        server.clearFaults();
        integrated(false);
        auto refund = dialogRefund(refundStatus);
        refund["infoList"][0]["promotionActType"] = 5;
        serve(kDialogReturnInfo, refund);
        auto& layout = open(RefundOrderDetailSource{.orderId = 7001});
        layout.selectTab(1);
        auto* table = qobject_cast<QTableWidget*>(layout.tabContent());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), rows) << refundStatus;
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Payment Method");
        // Cells exist just for the refunded case, and item gives a null pointer for a cell that is
        // not there.
        if (rows) {
            EXPECT_EQ(table->item(0, 1)->text(), "KSh88.00");
        }
    }
}

TEST_F(OrderDetailDialogTest, AFailedLoadShowsTheRetryWhoseTapLoadsAgain) {
    integrated(false);
    // The failing answer is limited to one use and added before the good one, so the first load
    // fails and the retry succeeds without changing the server in between.
    server.addFault({.path = kDialogSaleInfo,
                     .body = DialogJson{{"code", "500"}, {"message", "Order gone"}, {"info", nullptr}}.dump(),
                     .times = 1});
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& layout = open(RetailOrderDetailSource{.orderId = 9101});
    ASSERT_EQ(page->bloc().state().pageStatus, core_module::DataLoadingStatus::failure);
    auto* retry = qobject_cast<zu_devora_zar::SingleGestureDetector*>(layout.retryButton());
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->throttle());
    EXPECT_EQ(layout.tabBar(), nullptr);
    // The detector gets a clock of the test's own, so the throttle is checked without sleeping.
    // The first tap is at 1000 and the second at 1100, inside the 150 ms window. The lambda holds
    // a reference, so raising the variable moves the clock.
    int64_t now = 1000;
    retry->setClock([&now] { return std::chrono::milliseconds(now); });
    ASSERT_TRUE(retry->tap());
    now += 100;
    EXPECT_FALSE(retry->tap());  // within 150 ms of the accepted one
    ASSERT_TRUE(spinUntil([&] { return layout.tabBar() != nullptr; }));
    // Two requests in total, the failed load and one retry: the throttled tap sent nothing.
    EXPECT_EQ(requestsOf(kDialogSaleInfo), 2);
    EXPECT_EQ(layout.tabBar()->count(), 2);
}

TEST_F(OrderDetailDialogTest, ClosingTheDialogWhileItLoadsClosesTheBloc) {
    integrated(false);
    // The held answer keeps the page in its loading state for as long as the test needs, which
    // makes closing in the middle of a load repeatable.
    server.addFault(
        {.path = kDialogSaleInfo, .body = dialogEnvelope(dialogCreditSale()), .times = 1, .hold = true});
    // This goes through the navigator as the application does, unlike the fixture's open. The
    // navigator owns the page, so it has to be found in the window.
    NewOrderDetailPage::open(RetailOrderDetailSource{.orderId = 9101});
    ASSERT_TRUE(spinUntil([&] { return window.findChild<NewOrderDetailPage*>() != nullptr; }));
    auto* shown = window.findChild<NewOrderDetailPage*>();
    EXPECT_NE(shown->layout()->loadingView(), nullptr);
    // The request must have reached the server before the dialog is closed. Otherwise there might
    // be no answer left to arrive late.
    ASSERT_TRUE(spinUntil([&] { return requestsOf(kDialogSaleInfo) == 1; }));
    // QPointer turns null when the widget is destroyed, so the test can wait for the deletion
    // without touching a dead object.
    QPointer<NewOrderDetailPage> watched(shown);
    EXPECT_EQ(shown->layout()->closeButton(), nullptr);  // the action row comes with the detail
    auto* close = dynamic_cast<core_module::detail::ButtonBox*>(
        shown->layout()->findChild<core_module::CommonDialogHeader*>()->closeButton());
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->gestureDetector()->tap());
    ASSERT_TRUE(spinUntil([&] {
        // Deferred deletion may not be delivered by spinning alone, so it is sent in each round of
        // the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
    // Released after the page is gone, which is the case under test: the answer comes back with
    // nobody left to receive it.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() >= 2 && openDialogs() == 0; }));
    // a later sale answers as usual: the late answer left nothing behind
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& layout = open(RetailOrderDetailSource{.orderId = 9101});
    EXPECT_NE(layout.tabBar(), nullptr);
}

TEST_F(OrderDetailDialogTest, AReservingRetailOrderOfTheReservedStockOpensTheDialog) {
    integrated(false);
    serve(kDialogSaleInfo, dialogCreditSale());
    // Starts from the stock side, where the order type and id are all that is known. The type has
    // to be turned into a retail source with the same id, which the comparison of the sources
    // below confirms.
    jumpToOrderDetail(StockOrderType::retailOrder, 9101);
    ASSERT_TRUE(spinUntil([&] { return window.findChild<NewOrderDetailPage*>() != nullptr; }));
    auto* shown = window.findChild<NewOrderDetailPage*>();
    EXPECT_EQ(shown->source(), OrderDetailSource(RetailOrderDetailSource{.orderId = 9101}));
    ASSERT_TRUE(spinUntil([&] { return shown->layout()->tabBar() != nullptr; }));
    // One request and one dialog show that a single jump neither opens twice nor loads twice.
    EXPECT_EQ(requestsOf(kDialogSaleInfo), 1);
    EXPECT_EQ(openDialogs(), 1);
}

// Writes a picture for people to look at. The test fails if the image cannot be saved, but it does
// not compare the picture with anything.
TEST_F(OrderDetailDialogTest, AScreenshotOfAPartlyPaidCreditSaleOnItsProductsTab) {
    integrated(true);
    serve(kDialogSaleInfo, dialogCreditSale());
    auto& layout = open(RetailOrderDetailSource{.orderId = 9101});
    layout.selectTab(0);
    QApplication::processEvents();
    const auto path = pavu_test::binaryDir() / "Testing" / "order_detail_credit_sale.png";
    // Saving an image does not create missing directories.
    QDir().mkpath(QString::fromStdString(path.parent_path().string()));
    ASSERT_TRUE(page->grab().save(QString::fromStdString(path.string())));
}

// The detail dialog of a sale and of a refund in the theme the root view gives the application.
TEST_F(OrderDetailDialogTest, TheDialogDrawsInTheThemeFontWithFramedControls) {
    // Set before any page is built, so the widgets are created with the theme's font and style,
    // and ended by its destructor at the close of the test.
    const pavu_test::ApplicationThemeScope theme;
    integrated(true);
    serve(kDialogSaleInfo, dialogCreditSale());
    serve(kDialogReturnInfo, dialogRefund(1));
    for (const OrderDetailSource source : {OrderDetailSource{RetailOrderDetailSource{.orderId = 9101}},
                                           OrderDetailSource{RefundOrderDetailSource{.orderId = 7001}}}) {
        SCOPED_TRACE(isRefundSource(source) ? "a refund" : "a sale");
        open(source);
        ASSERT_TRUE(testing::spinPastQueued());
        // The report is compared with an empty text instead of being turned into a bool, so a
        // failure prints the findings themselves.
        EXPECT_EQ(pavu_test::designSystemReport(*page), "");
    }
}

// The products of a sale and of a refund, in the dialog the order list opens in a 1366x768 window,
// in every shipped language: the columns fit or the table shows a reader its side scroll bar.
TEST_F(OrderDetailDialogTest, TheProductsFitOrScrollAtTheDesktopWidthInEveryLanguage) {
    core_module::installAccessibleControls();
    integrated(true);
    serve(kDialogSaleInfo, dialogCreditSale());
    serve(kDialogReturnInfo, dialogRefund(1));
    window.resize(1366, 768);
    for (const char* language : {"en", "fr", "pt", "ar", "zh"}) {
        (void)testing::loadTexts(language);
        // The direction is set here by hand for each language, so Arabic lays the table out from
        // right to left and the side scroll bar is checked in that direction too.
        QApplication::setLayoutDirection(std::string(language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        for (const OrderDetailSource source : {OrderDetailSource{RetailOrderDetailSource{.orderId = 9101}},
                                               OrderDetailSource{RefundOrderDetailSource{.orderId = 7001}}}) {
            SCOPED_TRACE(std::string(language) + (isRefundSource(source) ? " a refund" : " a sale"));
            NewOrderDetailPage::open(source);
            NewOrderDetailPage* shown = nullptr;
            // Three things have to hold before measuring: the page exists, its detail has loaded,
            // which brings the tab bar, and it is visible. Column widths read earlier would not be
            // the final ones.
            ASSERT_TRUE(spinUntil([&] {
                shown = window.findChild<NewOrderDetailPage*>();
                return shown && shown->layout()->tabBar() && shown->isVisible();
            }));
            shown->layout()->selectTab(0);
            ASSERT_TRUE(spinUntil(
                [&] { return qobject_cast<OrderDetailProductsTable*>(shown->layout()->tabContent()); }));
            ASSERT_TRUE(testing::spinPastQueued());
            EXPECT_EQ(pavu_test::cutTableColumnsOf(window).join("; ").toStdString(), "");
            // The page must be gone before the next round. The search at the start of the loop
            // takes the first page in the window and could otherwise measure the old one in the
            // previous language.
            navigator->popUntilRoot(true);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(spinUntil([&] { return window.findChild<NewOrderDetailPage*>() == nullptr; }));
        }
    }
    // Direction and texts belong to the whole application, so both are put back for the tests that
    // run afterwards in this process.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    (void)testing::loadTexts("en");
}

}  // namespace
}  // namespace pos_module
