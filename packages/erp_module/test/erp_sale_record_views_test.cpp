/*
 * Follows sale records from server JSON to the text on screen. JSON is read into a
 * SaleRecordEntity, turned into a SaleItemViewModel, and then checked as a bare model, as status
 * tags, or as cells placed in a host window. Invoice and receipt cards are built from their own
 * entities and must show money and dates in the same form as the sale cell. The money and date
 * texts also depend on the static symbol config, so the tests that replace it keep a copy first
 * and set it back as their last step.
 */
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/invoice/screen/invoice_list_item_card.h"
#include "erp_module/src/receipt/screen/receive_payment_list_item_card.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"
#include "erp_module/src/sales_document/widget/sale_item_view.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/test/erp_json_support.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/common/text_view.h"

namespace erp_module::test {
namespace {

// Sets up the JSON converters on each call, so plain TEST cases can use it without a fixture. It
// is called once per table row, so the setup has to stand being repeated.
SaleItemViewModel saleRecordViewModel(const char* json) {
    initErpJsonConvert();
    return SaleItemViewModel::fromSaleRecord(SaleRecordEntity::fromJson(parseJson(json)));
}

// Checks the mapping in both directions from one table, so a code changed on one side only fails
// here.
TEST(SaleOrderStatusCodes, EachStatusHasItsCodeAndOtherNumbersNone) {
    const std::pair<SaleOrderStatus, int64_t> kCodes[] = {{SaleOrderStatus::pendingApproval, 5},
                                                          {SaleOrderStatus::approved, 10},
                                                          {SaleOrderStatus::manualClose, 15},
                                                          {SaleOrderStatus::closed, 20},
                                                          {SaleOrderStatus::voided, 25}};
    for (const auto& [status, code] : kCodes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(saleOrderStatusCode(status), code);
        EXPECT_EQ(saleOrderStatusOf(code), status);
    }
    // A number outside the table, or no number, gives an empty optional and not some default
    // status. The tag tests below rely on this with orderStatus 30.
    for (const std::optional<int64_t> other : {std::optional<int64_t>(0), std::optional<int64_t>(30),
                                               std::optional<int64_t>(50), std::optional<int64_t>()})
        EXPECT_FALSE(saleOrderStatusOf(other).has_value());
}

// The status tag leads its list, followed by shipping (ment), invoicing (invoice) and payment
// (nucleus). For these three, 0 is a pending tag, while 1 (partial) and 2 (complete) are done
// tags. Without showAll, progress shows for approved orders alone, and complete steps are left
// out.
TEST(SaleItemStatusTags, DoneTagsComeBeforePendingOnesAndProgressNeedsApprovalOrShowAll) {
    struct Case {
        const char* name;
        const char* record;
        bool showAll;
        QStringList done;
        QStringList pending;
    };
    // Traced for the first row: status 10 gives Approved, ment 1 gives Partially Shipped, invoice
    // 0 gives Not Invoiced, and nucleus 2 is complete, so Paid stays hidden until showAll in the
    // second row.
    const Case kCases[] = {
        {"approved, partial shipping, no invoice, paid",
         R"({"orderStatus":10,"ment":1,"invoice":0,"nucleus":2})",
         false,
         {"Approved", "Partially Shipped"},
         {"Not Invoiced"}},
        {"the same with showAll shows the complete payment",
         R"({"orderStatus":10,"ment":1,"invoice":0,"nucleus":2})",
         true,
         {"Approved", "Partially Shipped", "Paid"},
         {"Not Invoiced"}},
        {"pending approval hides the progress",
         R"({"orderStatus":5,"ment":0,"invoice":1,"nucleus":0})",
         false,
         {},
         {"Pending Approval"}},
        {"pending approval with showAll",
         R"({"orderStatus":5,"ment":0,"invoice":1,"nucleus":0})",
         true,
         {"Partially Invoiced"},
         {"Pending Approval", "Not Shipped", "Unpaid"}},
        {"voided, everything complete, showAll",
         R"({"orderStatus":25,"ment":2,"invoice":2,"nucleus":2})",
         true,
         {"Voided", "Shipped", "Invoiced", "Paid"},
         {}},
        {"voided without showAll: the status alone",
         R"({"orderStatus":25,"ment":2,"invoice":2,"nucleus":2})",
         false,
         {"Voided"},
         {}},
        {"approved, complete without showAll: no complete tags",
         R"({"orderStatus":10,"ment":2,"invoice":2,"nucleus":2})",
         false,
         {"Approved"},
         {}},
        {"manually closed and closed", R"({"orderStatus":15})", false, {"Manually Closed"}, {}},
        {"closed", R"({"orderStatus":20})", false, {"Closed"}, {}},
        {"a delivery record: approval is shipment", R"({"examine":true})", true, {"Shipped"}, {}},
        {"a delivery record not yet approved", R"({"examine":false})", true, {}, {"Not Shipped"}},
        {"an unknown status: no status tag, progress with showAll",
         R"({"orderStatus":30,"ment":1,"nucleus":0})",
         true,
         {"Partially Shipped"},
         {"Unpaid"}},
        {"an unknown status without showAll: nothing",
         R"({"orderStatus":30,"ment":1,"nucleus":0})",
         false,
         {},
         {}},
        {"an absent status with showAll", R"({"invoice":0})", true, {}, {"Not Invoiced"}},
        {"an unknown progress number shows nothing",
         R"({"orderStatus":10,"ment":4,"invoice":7})",
         true,
         {"Approved"},
         {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto model = saleRecordViewModel(c.record);
        const auto tags = SaleItemStatusText::tagsOf(model, c.showAll);
        EXPECT_EQ(tags.done, c.done);
        EXPECT_EQ(tags.pending, c.pending);
        // The widget is built from the same model, and its texts must be the done list followed by
        // the pending list. This ties the order on screen to tagsOf.
        const SaleItemStatusText line(model, c.showAll);
        EXPECT_EQ(line.tagTexts(), c.done + c.pending);
    }
}

// With showAll this record gives four tags: Approved, Partially Shipped, Paid and Not Invoiced.
// Four neighbours need three separators, with none before the first or after the last.
TEST(SaleItemStatusTags, TheLineWrapsAndPutsOneSeparatorBetweenNeighbours) {
    const auto model = saleRecordViewModel(R"({"orderStatus":10,"ment":1,"invoice":0,"nucleus":2})");
    QWidget window;
    auto* line = new SaleItemStatusText(model, true, &window);
    // The width of 90 is too narrow for the four tags in one row, which forces the wrap that the
    // test waits for.
    line->setGeometry(0, 0, 90, 200);
    window.resize(90, 200);
    window.show();
    const auto tags = line->findChildren<core_module::TextView*>(QStringLiteral("saleStatusTag"));
    ASSERT_EQ(tags.size(), 4);
    // The layout is settled by the event loop after show(), so the positions are polled and not
    // read at once.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tags.back()->y() > tags.front()->y(); }));  // wrapped
    // findChildren also returns subclasses, so the count of 3 holds only while separators are the
    // sole QFrame descendants. A tag widget derived from QFrame would break it.
    EXPECT_EQ(line->findChildren<QFrame*>().size(), 3);
}

TEST(SaleItemViewModelReading, EveryFieldIsReadWithItsFallback) {
    const auto full = saleRecordViewModel(R"({
        "customerId": 12, "customerData": {"id": 12, "name": "Wanjiru Stores"}, "number": "SO-001",
        "timeStr": "2026-03-01", "actual": 1234.5, "currencyDTO": {"currencySymbol": "$"},
        "orderStatus": 10, "ment": 1, "invoice": 0, "nucleus": 2})");
    // Comparing whole models also covers members not named here, which must keep their defaults.
    // The amount stays the raw text 1234.5; grouping, decimal places and the symbol are added
    // later by moneyText().
    EXPECT_EQ(full, (SaleItemViewModel{.customerName = "Wanjiru Stores",
                                       .documentNumber = "SO-001",
                                       .dateText = "2026-03-01",
                                       .amountText = "1234.5",
                                       .currencySymbol = "$",
                                       .saleStatus = SaleOrderStatus::approved,
                                       .shippingState = 1,
                                       .invoiceState = 0,
                                       .paymentState = 2,
                                       .customerId = 12}));

    // The customer object has an id but no name. The name becomes empty text, and customerId stays
    // unset, because it comes from the record's own customerId and not from customerData.id.
    const auto empty = saleRecordViewModel(R"({"customerData": {"id": 3}})");
    EXPECT_EQ(empty.customerName, "");
    EXPECT_EQ(empty.documentNumber, "");
    EXPECT_EQ(empty.dateText, "");
    // Compared as decimals, so the spelling of zero does not matter: 0 and 0.0 both pass.
    EXPECT_EQ(core_module::compare(core_module::parseDecimalOrZero(empty.amountText),
                                   core_module::parseDecimalOrZero("0")),
              0);
    // Each operand asks whether the optional holds a value. A state present as 0 would fail here,
    // since 0 means not shipped, invoiced or paid, while an absent state means unknown.
    EXPECT_FALSE(empty.currencySymbol || empty.saleStatus || empty.shippingState || empty.invoiceState ||
                 empty.paymentState || empty.customerId);
}

// A record without a currency and a record whose symbol is empty text must both take the company's
// symbol. The number is grouped and padded to the configured digits: 1234.5 with 2 digits becomes
// 1,234.50.
TEST(SaleItemViewModelReading, TheMoneyTextFallsBackToTheCompanySymbol) {
    const config_module::SymbolConfig before = config_module::Config::symbol();
    config_module::SymbolConfig symbol = before;
    symbol.currencySymbol = QStringLiteral("KSh");
    symbol.decimalDigits = 2;
    config_module::Config::setSymbol(symbol);
    struct Case {
        const char* name;
        const char* record;
        const char* text;
    };
    // The elements spell out Case because a range-for over a braced list has to deduce one common
    // element type from them.
    for (const Case& c : {
             Case{"the record's symbol", R"({"actual": 1234.5, "currencyDTO": {"currencySymbol": "$"}})",
                  "$1,234.50"},
             Case{"no currency", R"({"actual": 1234.5})", "KSh1,234.50"},
             Case{"an empty symbol", R"({"actual": 7, "currencyDTO": {"currencySymbol": ""}})", "KSh7.00"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saleRecordViewModel(c.record).moneyText(), QString::fromLatin1(c.text));
    }
    // The checks above are EXPECTs, which do not leave the test, so a wrong text still reaches
    // this restore and later tests see the old config.
    config_module::Config::setSymbol(before);
}

// Hosts cells in the window of the base fixture, whose root and navigator also let a test see
// which route a tap opened.
class SaleRecordCellsTest : public ErpSheetHostTest {
protected:
    void TearDown() override {
        // Removes the cells while the base fixture's objects still exist, hence before the base
        // TearDown. Only direct children are listed: deleting one also deletes its descendants, so
        // a full list would hold dangling pointers.
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
        ErpSheetHostTest::TearDown();
    }
    // Adding to the layout makes the window the parent and owner of the view. The caller keeps a
    // typed pointer that is valid until TearDown or an explicit delete. The window must already
    // have a layout.
    template <class View>
    View* place(View* view) {
        window.layout()->addWidget(view);
        return view;
    }
    // Gives an empty string when the stack has no top route, so it can be polled while navigation
    // is under way.
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }
    // Collects the texts at any depth, hidden ones included. The tests then look for whole
    // entries, so an expected string must equal one TextView's full text and not just a part of
    // it.
    static QStringList textsOf(const QWidget* view) {
        QStringList texts;
        for (auto* text : view->findChildren<core_module::TextView*>()) texts << text->text();
        return texts;
    }
};

// No symbol config is set here, so $20.00 and 01/03/2026 rely on the one in force having two
// decimals and a day-first date.
TEST_F(SaleRecordCellsTest, TheListCellRendersTheRecordAndATapAnywhereReports) {
    const auto model = saleRecordViewModel(R"({
        "customerId": 12, "customerData": {"name": "Wanjiru Stores"}, "number": "SO-001",
        "timeStr": "2026-03-01", "actual": 20, "currencyDTO": {"currencySymbol": "$"}, "orderStatus": 5})");
    int taps = 0;
    auto* cell = place(new SaleItemView(model, {.showAll = false, .onTap = [&] { ++taps; }}));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return cell->isVisible() && cell->height() > 0; }));
    const QStringList texts = textsOf(cell);
    for (const char* expected : {"Wanjiru Stores", "$20.00", "SO-001", "01/03/2026", "Pending Approval"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    // grab() renders the widget into a pixmap, so the painting code runs even where no pixels are
    // compared.
    EXPECT_FALSE(cell->grab().isNull());
    erpClick(cell->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("saleItemTap")));
    EXPECT_EQ(taps, 1);
}

// One list mixes documents the server wrote apart: the company's currency by code, by symbol or
// not named, and dates ISO or day-first with a time. Every card reads them in one form.
TEST_F(SaleRecordCellsTest, EveryListCardShowsOneMoneyAndDateForm) {
    // Plain auto makes a copy even from a returned reference, so the later setSymbol cannot change
    // the saved value.
    const auto before = config_module::Config::symbol();
    auto symbol = before;
    // Both the symbol and the code are set because the rows name the company's currency in either
    // way, and both must come out as KSh. The format includes a time, yet the cards show the day
    // alone.
    symbol.currencySymbol = QStringLiteral("KSh");
    symbol.currencyCode = QStringLiteral("KES");
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    config_module::Config::setSymbol(symbol);
    struct Case {
        const char* name;
        const char* currency;
        const char* timeStr;
        const char* money;
        const char* date;
    };
    // USD is neither the company's symbol nor its code, so it stands before the amount as given. A
    // time text that cannot be read as a date is shown unchanged.
    const Case cases[] = {
        {"named by code, an ISO day", "KES", "2026-12-01", "KSh1,250.00", "01/12/2026"},
        {"named by symbol, a day-first time", "KSh", "03/06/2024 12:30", "KSh1,250.00", "03/06/2024"},
        {"named not at all, an ISO time", "", "2026-12-01 09:15:00", "KSh1,250.00", "01/12/2026"},
        {"another currency keeps its own", "USD", "01/12/2026", "USD1,250.00", "01/12/2026"},
        {"a text that is no date stays", "KES", "soon", "KSh1,250.00", "soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's texts are pasted into the JSON without escaping, so they must not contain
        // quotes or backslashes.
        const std::string record =
            std::string(R"({"customerData": {"name": "Wanjiru Stores"}, "number": "SO-9",)") +
            R"("actual": 1250, "timeStr": ")" + c.timeStr + R"(", "currencyDTO": {"currencySymbol": ")" +
            c.currency + R"("}})";
        auto* cell = place(new SaleItemView(saleRecordViewModel(record.c_str()), {.showAll = false}));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return cell->isVisible() && cell->height() > 0; }));
        const QStringList texts = textsOf(cell);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.money)))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.date)))
            << texts.join(QLatin1Char('|')).toStdString();

        initErpJsonConvert();
        // The invoice carries its currency in foreignCurrencySymbol, and the row may put a code
        // such as KES there. The card has to accept either form in that field.
        const std::string invoice =
            std::string(R"({"id": 7, "number": "INV-9", "actual": "1250", "uat": "0",)") +
            R"("amount": "1250", "timeStr": ")" + c.timeStr + R"(", "foreignCurrencySymbol": ")" +
            c.currency + R"("})";
        auto* card =
            place(new InvoiceListItemCard(InvoiceRecordEntity::fromJson(parseJson(invoice.c_str()))));
        EXPECT_EQ(card->totalText(), QString::fromLatin1(c.money));
        EXPECT_EQ(card->timeText(), QString::fromLatin1(c.date));

        // Here the currency travels in foreignCurrencyCode, so the KSh row puts a symbol where a
        // code is expected, and it must still read as the company's currency.
        const std::string receipt =
            std::string(R"({"id": 8, "number": "RO-9", "total": "1250", "timeStr": ")") + c.timeStr +
            R"(", "foreignCurrencyCode": ")" + c.currency + R"("})";
        auto* row = place(
            new ReceivePaymentListItemCard(ReceivePaymentRecordEntity::fromJson(parseJson(receipt.c_str()))));
        EXPECT_EQ(row->totalText(), QString::fromLatin1(c.money));
        EXPECT_EQ(row->timeText(), QString::fromLatin1(c.date));
        // Deleting the widgets also takes them out of the layout, so the next row starts with an
        // empty window.
        delete cell;
        delete card;
        delete row;
    }
    config_module::Config::setSymbol(before);
}

// Tapping the customer line pushes the customer route with the record's customerId. Without an id
// the tap must change nothing.
TEST_F(SaleRecordCellsTest, TheHeaderOpensTheCustomerOnlyWithACustomerId) {
    const auto withCustomer = saleRecordViewModel(R"({
        "customerId": 12, "customerData": {"name": "Wanjiru Stores"}, "number": "SO-002",
        "actual": 5, "orderStatus": 10, "ment": 2, "invoice": 2, "nucleus": 2})");
    auto* header = place(new SaleDetailItemView(withCustomer));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return header->isVisible() && header->height() > 0; }));
    const QStringList texts = textsOf(header);
    for (const char* expected : {"SO-002", "Wanjiru Stores", "Approved", "Shipped", "Invoiced", "Paid"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;  // every tag: showAll
    EXPECT_FALSE(header->grab().isNull());

    erpClick(header->customerLine());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == QStringLiteral("CustomerDetailRoute"); }));
    EXPECT_EQ(root->top()->page()->args()->toString(),
              QStringLiteral("CustomerDetailRouteArgs{id: 12, key: null}"));
    // Goes back and waits for HomeRoute, so the second half starts from a known stack.
    navigator->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == QStringLiteral("HomeRoute"); }));

    auto* anonymous = place(new SaleDetailItemView(saleRecordViewModel(R"({"number": "SO-003"})")));
    const auto before = root->stack().size();
    erpClick(anonymous->customerLine());
    // A push that must not happen cannot be waited for, so the pending events are run first and
    // then the stack is checked for being unchanged.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(root->stack().size(), before);
    EXPECT_EQ(topRoute(), QStringLiteral("HomeRoute"));
}

}  // namespace
}  // namespace erp_module::test
