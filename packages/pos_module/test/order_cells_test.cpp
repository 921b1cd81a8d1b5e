// The order line cell and the order table, rendered offscreen.
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/cell/order_info_cell.h"
#include "pos_module/src/ui/cell/order_list_cell.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"
#include "pos_module/src/screen/receive/model/receipt_model.h"
#include "pos_module/src/screen/receive/view/receipt_list_views.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "pos_module/src/screen/stock/reserved_stock_page.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScroller>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <iostream>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::OrderDetailInfoList;
using data_module::POSDeskTab;

// The price is the tax-included price of one piece, kept as a decimal string, so an item's share
// of a total is price times qty.
data_module::PromotionBundledItem ocItem(int64_t id, const char* price, int64_t qty) {
    data_module::PromotionBundledItem item;
    item.id = id;
    item.name = "Item " + std::to_string(id);
    item.finalPriceIncludingTax = price;
    item.qty = qty;
    return item;
}

// Builds the order line shared by the cell tests: 3 pieces at 10.5 make 31.5. The return amount
// stays 10.5 whatever `returned` says, so a test that passes "3" returned still starts from 10.5.
// The id 5 matters: refund quantity maps are keyed by it and `selectedLineId` is matched against
// it.
OrderDetailInfoList ocLine(std::optional<int64_t> kind, const char* nums = "3", const char* returned = "0") {
    OrderDetailInfoList line;
    line.id = 5;
    line.goodsName = "Shirt";
    line.goodSpecificsInfo = "Blue, L";
    line.multiUnitName = "pc";
    line.finalPriceIncludingTax = "10.5";
    line.finalPriceTaxIncluded = "31.5";
    line.finalReturnPriceTaxIncluded = "10.5";
    line.nums = QuantityElement::from(nums);
    line.returnNums = QuantityElement::from(returned);
    line.promotionActType = kind;
    data_module::PromotionItem promotion;
    // The goods add up to 1.333333333 x 3 + 0.1 x 2 + 2 x 1 = 6.199999999. The long first price
    // makes rounding visible: a total rounded to two decimals would read 6.2 and fail the
    // comparison.
    promotion.bundledItems = std::vector<data_module::PromotionBundledItem>{
        ocItem(1, "1.333333333", 3), ocItem(2, "0.1", 2), ocItem(3, "2", 1)};
    // the record of the line's kind, as the server sends it
    if (kind == 1 || kind == 4) line.promotionBundledSale = promotion;
    // Kinds 5 and 9 and an absent kind fill none of the three records, which is why those lines
    // are expected to show no attached goods.
    if (kind == 2) line.promotionAddPurchase = promotion;
    if (kind == 3) line.promotionGiftPurchase = promotion;
    return line;
}

// Checks the amount as the plain decimal string the function returns, before a cell formats it for
// display. On the refund tab a status of 0 prices the quantity being entered; status 1 or an
// absent one takes the amount already returned.
TEST(OrderInfoCellAmounts, LineAmountByTabAndRefundStatus) {
    struct Case {
        const char* name;
        OrderInfoCellParams params;
        const char* amount;
    };
    // Without the last two arguments neither a single quantity nor a map entry is given, which
    // suits the lines already refunded, where the returned quantity comes from the line itself.
    auto refund = [](OrderDetailInfoList line, std::optional<int64_t> status,
                     std::optional<std::string> quantity = {},
                     std::map<int64_t, std::string> quantities = {}) {
        return OrderInfoCellParams{.line = std::move(line),
                                   .tab = POSDeskTab::refund,
                                   .refundStatus = status,
                                   .refundQuantity = std::move(quantity),
                                   .refundQuantities = std::move(quantities)};
    };
    // With status 0 the unit price is multiplied by the quantity: 10.5 x 2 gives "21" and 10.5 x 3
    // gives "31.5". When the single quantity is absent, the map entry under line id 5 is used
    // instead. Text that is not a number counts as 0 and does not fail.
    const std::vector<Case> cases = {
        {"orders tab", {.line = ocLine(1), .tab = POSDeskTab::orders}, "31.5"},
        // 10.5 + (3.999999999 + 0.2 + 2) x 1 returned
        {"refunded bundle", refund(ocLine(1, "3", "1"), 1), "16.699999999"},
        {"refunded, status absent", refund(ocLine(std::nullopt, "3", "1"), std::nullopt), "10.5"},
        // 10.5 + the add-on total 6.199999999, left out when partly returned
        {"add-on wholly returned", refund(ocLine(2, "3", "3"), 1), "16.699999999"},
        {"add-on partly returned", refund(ocLine(2, "3", "1"), 1), "10.5"},
        {"full refund quantity", refund(ocLine(std::nullopt), 0, std::string("3")), "31.5"},
        {"full quantity from the map", refund(ocLine(std::nullopt), 0, std::nullopt, {{5, "3"}}), "31.5"},
        {"part quantity", refund(ocLine(std::nullopt), 0, std::string("2"), {{5, "2"}}), "21"},
        {"zero quantity", refund(ocLine(std::nullopt), 0, std::string("0")), "0"},
        {"unreadable quantity", refund(ocLine(std::nullopt), 0, std::string("x"), {{5, "x"}}), "0"},
    };
    // The comparison is on text, so a result with padding such as "21.0" would fail even though
    // its value is equal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orderInfoLineAmount(c.params), c.amount);
    }
}

// One parameter set is changed step by step, so each check differs from the one before by a single
// field. The order of the steps matters, since later checks build on the earlier state.
TEST(OrderInfoCellAmounts, PartlyReturnedAndAddOnTotal) {
    auto params =
        OrderInfoCellParams{.line = ocLine(2, "3", "1"), .tab = POSDeskTab::refund, .refundStatus = 1};
    EXPECT_TRUE(orderInfoPartlyReturned(params));
    params.refundStatus = 0;
    EXPECT_FALSE(orderInfoPartlyReturned(params));
    params.refundStatus.reset();  // an absent status counts as not 0
    EXPECT_TRUE(orderInfoPartlyReturned(params));
    // The status is still absent here and 1 of 3 pieces is still returned, so the tab alone turns
    // the answer to false.
    params.tab = POSDeskTab::orders;
    EXPECT_FALSE(orderInfoPartlyReturned(params));
    // The bundle line carries the same goods with the same prices, yet gives no add-on total,
    // because the total belongs to kind 2 lines.
    EXPECT_EQ(orderInfoAddOnTotal(ocLine(2)), std::optional<std::string>("6.199999999"));
    EXPECT_EQ(orderInfoAddOnTotal(ocLine(1)), std::nullopt);
}

// Prepares what the widget tests need to compare visible text: English strings and the Kenyan
// shilling symbol. GoogleTest builds a new fixture for each test, so the symbol is set up anew
// every time.
class OrderCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static runs its initializer once per process, so the texts are loaded
        // by the first test and reused by the later ones.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
    }
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

// Builds one cell per promotion kind on the orders tab and checks that the label, the attached
// goods and the extra rows agree with each other.
TEST_F(OrderCellsTest, OneLabelPerPromotionKindAndTheAttachedGoods) {
    struct Case {
        std::optional<int64_t> kind;
        const char* labelClass;
        int goods;
    };
    // Kinds 1 to 4 bring a label and the three goods from `ocLine`. Kind 5 has a label but no
    // goods, and an absent or unknown kind such as 9 must show neither.
    const std::vector<Case> cases = {{1, "pos_module::BundleLabel", 3},
                                     {2, "pos_module::AddOnLabel", 3},
                                     {3, "pos_module::GiftLabel", 3},
                                     {4, "pos_module::PriceDropLabel", 3},
                                     {5, "pos_module::PreSaleLabel", 0},
                                     {std::nullopt, nullptr, 0},
                                     {9, nullptr, 0}};
    for (const auto& c : cases) {
        // An absent kind is traced as -1, a value that no case uses as a kind.
        SCOPED_TRACE(c.kind.value_or(-1));
        OrderInfoCell cell({.line = ocLine(c.kind), .tab = POSDeskTab::orders});
        if (c.labelClass) {
            // This has to be a fatal check, because the next line dereferences the label. The
            // class name from the meta object includes the namespace.
            ASSERT_TRUE(cell.promotionLabel());
            EXPECT_STREQ(cell.promotionLabel()->metaObject()->className(), c.labelClass);
        } else {
            EXPECT_FALSE(cell.promotionLabel());
        }
        EXPECT_EQ(cell.attachedGoodsCount(), c.goods);
        // Both sides are booleans, so this fails when the row is missing on an add-on line as well
        // as when it appears on another kind. The gift check below works the same way.
        EXPECT_EQ(cell.addOnTotalCell() != nullptr, c.kind == 2);
        EXPECT_EQ(cell.giftCell() != nullptr, c.kind == 3);
        // The cell pads the amount to two decimals, while `orderInfoLineAmount` gives "31.5" for
        // the same line.
        EXPECT_EQ(cell.amountText(), QStringLiteral("31.50"));
        EXPECT_FALSE(cell.quantityField());
    }
}

// Follows one cell through an update by its owner, then builds cells for lines already refunded in
// part, where status and returned quantity decide what is hidden.
TEST_F(OrderCellsTest, RefundTabQuantityHighlightAndPartReturn) {
    // nothing refunded yet: the edited line is highlighted, an empty quantity shows "0"
    OrderInfoCell cell({.line = ocLine(std::nullopt),
                        .tab = POSDeskTab::refund,
                        .refundStatus = 0,
                        .refundQuantities = std::map<int64_t, std::string>{},
                        .selectedLineId = 5});
    // The line is highlighted because `selectedLineId` equals its id 5 while the status is 0.
    EXPECT_TRUE(cell.isSelected());
    ASSERT_TRUE(cell.quantityField());
    EXPECT_FALSE(cell.quantityField()->isEnabled());
    EXPECT_EQ(cell.quantityText(), QStringLiteral("0"));
    EXPECT_EQ(cell.amountText(), QStringLiteral("0.00"));
    // the owner's update with a new refund quantity
    cell.update({.line = ocLine(std::nullopt),
                 .tab = POSDeskTab::refund,
                 .refundStatus = 0,
                 .refundQuantity = std::string("3"),
                 .selectedLineId = 6});
    EXPECT_FALSE(cell.isSelected());
    EXPECT_EQ(cell.quantityText(), QStringLiteral("3"));
    EXPECT_EQ(cell.quantityField()->text(), QStringLiteral("3"));
    EXPECT_EQ(cell.amountText(), QStringLiteral("31.50"));

    // refunded in part: "x" and the returned quantity; the add-on goods and total are hidden
    core_module::TextEditingController pageController(QStringLiteral("7"));
    // The controller belongs to the test, not to the cell. It is declared before the cell and so
    // outlives it, since locals are destroyed in reverse order.
    OrderInfoCell partly({.line = ocLine(2, "3", "1"),
                          .tab = POSDeskTab::refund,
                          .refundStatus = 1,
                          .quantityController = &pageController,
                          .selectedLineId = 5});
    EXPECT_FALSE(partly.isSelected());
    // The cell writes into the controller it was given: the starting "7" is replaced by the
    // returned quantity.
    EXPECT_EQ(pageController.text(), QStringLiteral("x1"));
    EXPECT_EQ(partly.attachedGoodsCount(), 0);
    EXPECT_FALSE(partly.addOnTotalCell());
    // This is the return amount alone; the add-on total of 6.199999999 is left out because 1 of 3
    // pieces came back.
    EXPECT_EQ(partly.amountText(), QStringLiteral("10.50"));
    // a gift line partly returned hides its note as well
    OrderInfoCell gift({.line = ocLine(3, "3", "1"), .tab = POSDeskTab::refund, .refundStatus = 2});
    EXPECT_FALSE(gift.giftCell());
    EXPECT_EQ(gift.attachedGoodsCount(), 0);
}

// Three orders whose optional fields differ on purpose, so that each fallback text has a row to
// show it. The column and tap tests rely on the ids 900 to 902 and on the row order.
std::vector<data_module::OrderEntity> ocOrders() {
    std::vector<data_module::OrderEntity> orders(3);
    for (int i = 0; i < 3; ++i) {
        auto& order = orders[size_t(i)];
        order.id = 900 + i;
        order.timeStr = "17/12/2026 10:0" + std::to_string(i);
        order.number = "SO-2026-000" + std::to_string(i);
        order.subNumber = "R-" + std::to_string(i);
        order.actual = "1250.5";
        // The statuses grow with the row. Payment status 1 in row 1 reads "Partially Paid", order
        // status 1 in row 0 reads "Uncompleted" and 3 in row 2 reads "Canceled".
        order.paymentStatus = i;  // 0: "--"
        order.orderStatus = i + 1;
        order.gmtCreateSecStr = "17/12/2026 10:00:0" + std::to_string(i);
        order.etimsPushStatus = i + 1;
    }
    // Rows 1 and 2 keep their names unset, which makes the customer column fall back to "Casual
    // Customer" and the user column to "--".
    orders[0].customerName = "Amina";
    orders[0].userName = "Joe";
    orders[1].selected = true;
    orders[1].refundType = "1";
    orders[2].refundType = "2";
    // Only the last order has a return order. The refund tab takes its user and eTIMS columns from
    // there, not from the order itself.
    data_module::ReturnOrderEntity back;
    back.userName = "Mary";
    back.etimsPushStatus = 2;
    orders[2].posSaleReturnOrder = back;
    return orders;
}

// Collects the display text of a row from left to right. A cell without display text yields an
// empty string, so positions still match the column indexes.
QStringList ocRow(const OrderListModel& model, int row) {
    QStringList values;
    for (int column = 0; column < model.columnCount(); ++column)
        values << model.data(model.index(row, column), Qt::DisplayRole).toString();
    return values;
}

// Checks the table's model without a view: the column set for each tab, the text of each cell, the
// tooltips and the row tints.
TEST_F(OrderCellsTest, ColumnSetsAndValues) {
    struct Case {
        POSDeskTab tab;
        bool etims;
        int columns;
    };
    // The plain orders tab has 9 columns; the refund tab adds one and the eTIMS option adds
    // another, so both together give 11.
    for (const auto& c : std::vector<Case>{{POSDeskTab::orders, false, 9},
                                           {POSDeskTab::refund, false, 10},
                                           {POSDeskTab::orders, true, 10},
                                           {POSDeskTab::refund, true, 11}}) {
        SCOPED_TRACE(std::to_string(int(c.tab)) + (c.etims ? " etims" : ""));
        EXPECT_EQ(int(orderListColumns(c.tab, c.etims).size()), c.columns);
    }
    OrderListModel orders(ocOrders(), orderListColumns(POSDeskTab::orders, true));
    // the eTIMS column holds a chip, no text
    EXPECT_EQ(ocRow(orders, 0), (QStringList{"17/12/2026 10:00", "SO-2026-0000", "R-0", "Amina", "Joe",
                                             "KSh1,250.50", "--", "Uncompleted", "", "17/12/2026 10:00:00"}));
    EXPECT_EQ(ocRow(orders, 1)[3], QStringLiteral("Casual Customer"));
    EXPECT_EQ(ocRow(orders, 1)[4], QStringLiteral("--"));
    EXPECT_EQ(ocRow(orders, 1)[6], QStringLiteral("Partially Paid"));
    EXPECT_EQ(ocRow(orders, 2)[7], QStringLiteral("Canceled"));
    // The two number columns offer their full text as a tooltip; the date column returns an
    // invalid value, which means no tooltip.
    EXPECT_EQ(orders.data(orders.index(0, 1), Qt::ToolTipRole).toString(), QStringLiteral("SO-2026-0000"));
    EXPECT_EQ(orders.data(orders.index(0, 2), Qt::ToolTipRole).toString(), QStringLiteral("R-0"));
    EXPECT_FALSE(orders.data(orders.index(0, 0), Qt::ToolTipRole).isValid());
    // row tints: selected, then odd rows grey
    EXPECT_EQ(orders.data(orders.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Row 1 is both odd and selected, so this is where the two tints compete. Its color must
    // differ from white and also be partly transparent.
    EXPECT_NE(orders.data(orders.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(orders.data(orders.index(1, 0), Qt::BackgroundRole).value<QColor>().alphaF() < 1.0, true);

    // On the refund tab column 4 holds the refund type and the user moves to column 10. Row 0 has
    // the user "Joe" on the order but no return order, so column 10 still reads "--".
    OrderListModel refunds(ocOrders(), orderListColumns(POSDeskTab::refund, true));
    EXPECT_EQ(ocRow(refunds, 0)[4], QStringLiteral("--"));
    EXPECT_EQ(ocRow(refunds, 1)[4], QStringLiteral("Return and Refund"));
    EXPECT_EQ(ocRow(refunds, 2)[4], QStringLiteral("Refund Only"));
    EXPECT_EQ(ocRow(refunds, 0)[8], QStringLiteral("--"));  // no return order: no chip
    EXPECT_EQ(ocRow(refunds, 0)[10], QStringLiteral("--"));
    EXPECT_EQ(ocRow(refunds, 2)[10], QStringLiteral("Mary"));

    // right to left the dates are isolated left-to-right runs, the amount too; names stay bare
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The model was built while the layout ran left to right, so this also shows that the
    // direction is looked up when the data is read. The direction is global to the application and
    // is put back before the checks, so that later code does not inherit it.
    const QStringList rightToLeft = ocRow(orders, 0);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // U+2066 opens a left-to-right isolate and U+2069 closes it; the expected text needs both
    // around it.
    const auto isolated = [](const char* text) {
        return QChar(0x2066) + QString::fromUtf8(text) + QChar(0x2069);
    };
    EXPECT_EQ(rightToLeft[0], isolated("17/12/2026 10:00"));
    EXPECT_EQ(rightToLeft[9], isolated("17/12/2026 10:00:00"));
    EXPECT_EQ(rightToLeft[5], isolated("KSh1,250.50"));
    EXPECT_EQ(rightToLeft[3], QStringLiteral("Amina"));
}

namespace {

constexpr const char* kOrderCellsServerDate = "2024-03-05 09:12:44";

// The first text of a built cell that holds the day of kOrderCellsServerDate.
QString ocShownDate(const QWidget& cell) {
    // Searches the descendants, text views before labels, and returns the whole text, not just the
    // date. Isolate characters around the date are therefore kept for the comparison. If nothing
    // matches, the empty result makes the caller's check fail.
    for (const auto* view : cell.findChildren<core_module::TextView*>())
        if (view->text().contains(QStringLiteral("2024-03-05"))) return view->text();
    for (const auto* label : cell.findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("2024-03-05"))) return label->text();
    return {};
}

}  // namespace

// Runs every view once per layout direction and expects the bare date left to right and an
// isolated one right to left.
TEST_F(OrderCellsTest, ServerDatesOfTheStockReceivingAndRedemptionViewsReadLeftToRight) {
    const QString date = QString::fromLatin1(kOrderCellsServerDate);
    ReceiptModel transfer;
    transfer.date = transfer.requestedDate = kOrderCellsServerDate;
    transfer.transferNo = "TR-1";
    // Builds one cell of the receiving table by running the column's own renderer on the value
    // from the model's JSON. The returned pointer owns the widget. The field must name an existing
    // column, because the cases dereference the result.
    const auto receiptColumn = [transfer](const char* field) {
        const auto columns = receiptListPlutoColumns(receiptTableColumns(), false);
        core_module::PlutoRow row;
        for (const auto& column : columns)
            if (column->field() == QLatin1String(field))
                return std::unique_ptr<QWidget>(column->renderer()(
                    {.column = *column,
                     .rowIdx = 0,
                     .row = row,
                     .value = QString::fromStdString(transfer.toJson().at(field).get<std::string>())}));
        return std::unique_ptr<QWidget>();
    };
    struct Case {
        const char* view;
        std::function<QString()> shown;
    };
    // Each case is a function and not a ready text, because the view has to be built after the
    // layout direction is set.
    const std::vector<Case> cases{
        {"redemption record row",
         [] {
             data_module::OrderEntity record;
             record.gmtCreateSecStr = kOrderCellsServerDate;
             return redemptionRecordRows({record}).at(0).value("gmtCreateSecStr").toString();
         }},
        {"stock movement and export date cell",
         [date] { return ocShownDate(*std::unique_ptr<QWidget>(inventoryDateCell(date))); }},
        {"reserved stock row",
         [] {
             // The state is handed straight to `render`, so the bloc does not have to load
             // anything. The layout is declared after the bloc and is therefore destroyed before
             // it.
             ReservedStockBloc bloc(ReservedStockParameter{.goodsName = "Shirt"});
             ReservedStockDeskLayout desk(bloc, {});
             ReservedStockState state;
             state.pageState.isLoading = false;
             ReservedStockViewModel row;
             row.date = kOrderCellsServerDate;
             state.pageState.pages = std::vector<std::vector<ReservedStockViewModel>>{{row}};
             state.pageState.keys = {1};
             desk.render(state);
             // The row is read only if exactly one was rendered. Any other count gives an empty
             // text, which fails the comparison instead of indexing a missing row.
             const QString shown = desk.rowCount() == 1 ? ocShownDate(*desk.rowAt(0)) : QString();
             bloc.close();
             return shown;
         }},
        {"receiving table date", [receiptColumn] { return ocShownDate(*receiptColumn("date")); }},
        {"receiving table requested date",
         [receiptColumn] { return ocShownDate(*receiptColumn("requestedDate")); }},
        {"receiving card", [transfer] { return ocShownDate(ReceiptListCell(transfer, false, {})); }},
    };
    struct Direction {
        Qt::LayoutDirection direction;
        QString expected;
    };
    const std::vector<Direction> directions{{Qt::LeftToRight, date},
                                            {Qt::RightToLeft, QChar(0x2066) + date + QChar(0x2069)}};
    for (const auto& d : directions)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.view) + (d.direction == Qt::RightToLeft ? " (Arabic)" : " (English)"));
            // The direction is set just before the view is built and restored before the check, so
            // a mismatch in one case does not affect the next.
            QApplication::setLayoutDirection(d.direction);
            const QString shown = c.shown();
            QApplication::setLayoutDirection(Qt::LeftToRight);
            EXPECT_EQ(shown, d.expected);
        }
    // the model the rows and dialogs read keeps the server's text
    EXPECT_EQ(transfer.toJson().at("date").get<std::string>(), kOrderCellsServerDate);
}

// Works on a shown table, since column widths, cell widgets and the grabbed image depend on a real
// layout.
TEST_F(OrderCellsTest, TableWidthsTapsAndScreenshot) {
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
    std::vector<std::pair<QString, int>> taps;
    OrderListCell cell({.orderList = ocOrders(),
                        .onTap = [&taps](const QString& id, int index) { taps.emplace_back(id, index); },
                        .tab = POSDeskTab::orders,
                        .showEtims = true});
    ASSERT_TRUE(cell.table());
    EXPECT_FALSE(cell.emptyPage());
    // Ten columns at the least width of 120 need 1200, more than the 1100 given, so the table has
    // to scroll instead of shrinking its columns.
    cell.resize(1100, 400);
    cell.show();
    // Lets the pending show and layout events run first; the section sizes below are read from the
    // finished layout.
    QCoreApplication::processEvents();
    auto* header = cell.table()->horizontalHeader();
    // each column its equal share, or what its heading and widest text need where that is more
    QFont bold = header->font();
    // Headings are measured in bold, which usually takes more room than the normal font used for
    // the cell texts.
    bold.setBold(true);
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        const int width = header->sectionSize(column);
        EXPECT_GE(width, 120);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(cell.model()->column(column).heading) + 2 * 4, width);
        for (int row = 0; row < cell.model()->rowCount(); ++row)
            EXPECT_LE(QFontMetrics(cell.table()->font())
                          .horizontalAdvance(cell.model()->index(row, column).data().toString()),
                      width);
    }
    EXPECT_EQ(cell.table()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(cell.table()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(QScroller::hasScroller(cell.table()->viewport()));
    EXPECT_TRUE(cell.table()->indexWidget(cell.model()->index(0, 8)));  // the eTIMS chip
    // Now the share is 2200 / 10 = 220, wide enough for each text, so all columns must come out
    // equal.
    cell.resize(2200, 400);
    QCoreApplication::processEvents();
    for (int column = 0; column < 10; ++column) EXPECT_EQ(header->sectionSize(column), 220);

    // The signal is emitted directly instead of simulating a press. The callback must get the
    // order's id as text, 902 for row 2, together with the row index.
    Q_EMIT cell.table()->clicked(cell.model()->index(2, 4));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (std::pair<QString, int>{QStringLiteral("902"), 2}));

    cell.resize(1300, 300);
    QCoreApplication::processEvents();
    const QImage image = cell.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The image is written beside the test binary for viewing by eye. The test checks that it was
    // grabbed and saved, not what it shows.
    const auto out = pavu_test::binaryDir() / "pos_order_table.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    std::cout << "order table: " << out.string() << std::endl;
}

// Checks the width rules as plain functions, then the cell that has no orders to show.
TEST_F(OrderCellsTest, ColumnWidthRuleAndEmptyList) {
    // A narrow table is not simply divided: 1100 / 9 would be 122, yet 120 is expected. At 2200
    // the share is the plain quotient.
    EXPECT_EQ(orderListColumnWidth(1100, 9), 120);
    EXPECT_EQ(orderListColumnWidth(1199, 10), 120);
    EXPECT_EQ(orderListColumnWidth(1200, 10), 120);
    EXPECT_EQ(orderListColumnWidth(2200, 10), 220);
    // a column kept whole: the columns up to it share the visible width, not below the least width
    EXPECT_EQ(orderListColumnWidthShowing(120, 740, 7), 105);
    // 840 / 7 is exactly 120, so nothing shrinks, while 740 / 7 above rounds down to 105. 300 / 7
    // would be 42, so the least width takes over. With 0 columns kept, the width passes through
    // unchanged.
    EXPECT_EQ(orderListColumnWidthShowing(120, 840, 7), 120);
    EXPECT_EQ(orderListColumnWidthShowing(120, 300, 7), kOrderListMinColumnWidth);
    EXPECT_EQ(orderListColumnWidthShowing(120, 300, 0), 120);
    // a text wider than the share widens its column; the kept ones give up only what they have beyond
    // their need, the flexible ones first; as a last resort a flexible one goes down to its heading
    // (an ellipsis then); past that the table scrolls
    const struct {
        // Each entry gives the width the column's text needs, whether it is flexible, and for a
        // flexible one the width its heading needs.
        std::vector<OrderListColumnNeed> columns;
        int share, visible, shownWhole;
        // In the fourth case three columns of 120 must fit 250, so 110 has to go: the two flexible
        // ones give 55 each and end at 65. In the sixth, 200 + 100 + 100 is 100 too wide: the
        // third column gives its spare 50 and the flexible one is cut from 200 to 150, still above
        // its heading's 120. With a heading of 180 that cut is impossible, so the column keeps its
        // full 200.
        std::vector<int> widths;
    } fits[] = {
        {{{60}, {150}, {90}}, 120, 1000, 0, {120, 150, 120}},                       // room enough
        {{{60}, {150}, {90}}, 100, 230, 2, {80, 150, 100}},                         // the first gives 20
        {{{60, true, 40}, {60}, {60}}, 120, 300, 3, {60, 120, 120}},                // the flexible first
        {{{60, true, 40}, {60, true, 40}, {60}}, 120, 250, 3, {65, 65, 120}},       // the flexible alike
        {{{60, true, 40}, {60}, {60}}, 120, 200, 3, {60, 70, 70}},                  // then the others
        {{{200, true, 120}, {100}, {50}, {90}}, 100, 300, 3, {150, 100, 50, 100}},  // then the flexible's
                                                                                    // text is cut
        {{{200, true, 180}, {100}, {50}, {90}}, 100, 300, 3, {200, 100, 50, 100}},  // its heading would not
                                                                                    // fit: no cut, it scrolls
        {{{200}, {100}, {50}, {90}}, 100, 300, 3, {200, 100, 50, 100}},  // nothing flexible: it scrolls
        {{{60}, {150}}, 100, 200, 5, {60, 150}},                         // more kept than columns
    };
    for (const auto& fit : fits)
        EXPECT_EQ(orderListFittedWidths(fit.columns, fit.share, fit.visible, fit.shownWhole), fit.widths);
    // An absent list and an empty one must look the same: the empty page and no table.
    for (auto list :
         {std::optional<std::vector<data_module::OrderEntity>>{},
          std::optional<std::vector<data_module::OrderEntity>>{std::vector<data_module::OrderEntity>{}}}) {
        OrderListCell cell({.orderList = list});
        EXPECT_FALSE(cell.table());
        ASSERT_TRUE(cell.emptyPage());
        EXPECT_EQ(cell.emptyPage()->top(), 0);
        EXPECT_EQ(cell.emptyPage()->imageName(), QStringLiteral("images/order_empty.svg"));
        EXPECT_EQ(cell.emptyPage()->content(), QStringLiteral("Nothing to see here."));
    }
}

// Sends pointer moves by hand and checks which tooltip is waiting, without letting the delay run
// out.
TEST_F(OrderCellsTest, TooltipWaitsForThePointerToRest) {
    OrderListCell cell({.orderList = ocOrders(), .tab = POSDeskTab::orders});
    cell.resize(1300, 300);
    cell.show();
    QCoreApplication::processEvents();
    auto* viewport = cell.table()->viewport();
    // The cell rectangles are valid only after the table was shown and its events were processed.
    const QRect numberCell = cell.table()->visualRect(cell.model()->index(0, 1));
    QMouseEvent move(QEvent::MouseMove, numberCell.center(), viewport->mapToGlobal(numberCell.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // `sendEvent` delivers before it returns, and the event loop does not run in between, so the
    // waiting text can be read at once.
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_EQ(cell.pendingTooltip(), QStringLiteral("SO-2026-0000"));
    EXPECT_EQ(OrderListCell::kTooltipDelayMs, 300);
    // The date column has no tooltip, so moving there must drop the waiting text; otherwise the
    // order number would appear over the wrong cell.
    const QRect dateCell = cell.table()->visualRect(cell.model()->index(0, 0));
    QMouseEvent other(QEvent::MouseMove, dateCell.center(), viewport->mapToGlobal(dateCell.center()),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &other);
    EXPECT_EQ(cell.pendingTooltip(), QString());
}

}  // namespace
}  // namespace pos_module
