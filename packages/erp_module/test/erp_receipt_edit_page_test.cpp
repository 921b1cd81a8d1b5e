// The payment receipt editor page and its line sheet: the amount rule, the prefill, the sheet's
// checks, and the page's rows driven through its bloc.
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_values.h"
#include "erp_module/src/receipt/screen/receive_payment_edit_page.h"
#include "erp_module/src/receipt/widget/receive_edit_add_payment_bottom_sheet.h"
#include "erp_module/src/receipt/widget/receive_edit_notes_files_view.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace erp_module::test::receipt_edit_page {
namespace {

// Needs decimal arithmetic: as a double, 1.005 lies slightly below its text and would round to
// 1.00 instead of 1.01. A half goes away from zero on both sides, so -0.125 becomes -0.13. With 0
// digits there is no decimal point, and text that is no number shows as zero.
TEST(ReceiptAmountPrefill, PrintsExactlyTheCompanysDecimalsRoundedHalfAwayFromZero) {
    struct Case {
        const char* money;
        int digits;
        const char* shown;
    };
    const Case cases[] = {
        {"1.005", 2, "1.01"}, {"2253.5", 2, "2253.50"}, {"-0.125", 2, "-0.13"},
        {"7", 2, "7.00"},     {"1.5", 0, "2"},          {"abc", 2, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(receiptAmountPrefill(c.money, c.digits), QString::fromLatin1(c.shown));
    }
}

using Json = nlohmann::ordered_json;

// The symbol is empty by default, and such a currency is labelled with its code, as in
// "Total(KES)" further down.
CurrencyEntity currencyOf(int64_t id, const std::string& code, const std::string& symbol = {}) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    currency.currencySymbol = symbol;
    return currency;
}

// The rate applies to magnifyNum units together: 500 for 100 units means 5 for one.
ExchangeRateEntity latestRate(const std::string& rate, int64_t magnifyNum) {
    ExchangeRateEntity entity;
    entity.rate = rate;
    entity.magnifyNum = magnifyNum;
    entity.localCurrency = "KES";
    entity.foreignCurrency = "USD";
    return entity;
}

BottomSheetSelectorEntity cashAccount() {
    BottomSheetSelectorEntity account;
    account.id = 5;
    account.name = "Cash";
    return account;
}

// A receipt the server built from an invoice in USD at 129.5: its line settles the invoice.
ReceivePaymentDetailEntity builtReceipt() {
    return ReceivePaymentDetailEntity::fromJson(Json::parse(R"({
      "form": {"customerType": 1, "customerId": 30402, "foreignCurrencyId": 2, "foreignCurrencyCode": "USD",
               "foreignCurrencySymbol": "$", "exchangeRate": 129.5, "magnifyNum": 1,
               "exchangeDate": "2026-12-14 08:00:00", "peopleId": 17},
      "info": [{"money": "2253.50", "peopleId": 17,
                "relation": {"form": 7214, "id": 7214, "type": "FN_SALE_ORDER_INVOICE"}}]})"));
}

// The states are put together by hand, without a bloc or a page. The base fixture is still needed
// for the company's currency: receiptRateEntity below answers KES although the state never names
// it.
class ReceiptEditValuesTest : public InvoiceDetailTest {};

TEST_F(ReceiptEditValuesTest, TheRateShowsForAForeignCurrencyByIdWhateverItsLabel) {
    struct Case {
        const char* name;
        CurrencyEntity currency;
        bool multiCurrency;
        bool shown;
    };
    const Case cases[] = {
        // the company's own currency, without a symbol: its label (the code) differs from "KSh"
        {"company currency without symbol", currencyOf(404, "KES"), true, false},
        {"company currency with its symbol", currencyOf(404, "KES", "KSh"), true, false},
        // a foreign currency that happens to share the company's symbol still has a rate
        {"foreign currency labelled like the company's", currencyOf(2, "USD", "KSh"), true, true},
        {"foreign currency", currencyOf(2, "USD", "$"), true, true},
        {"multi-currency off", currencyOf(2, "USD", "$"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivePaymentEditState state;
        state.currency = c.currency;
        // The same known rate is given in all cases, so the currency and the multi-currency
        // setting alone decide whether it is shown.
        state.rate = ExChangeRateLatestOperation{latestRate("129.5", 1)};
        EXPECT_EQ(receiptShowsRate(state, c.multiCurrency), c.shown);
    }
    ReceivePaymentEditState unknown;
    unknown.currency = currencyOf(2, "USD", "$");
    // The option is filled but the operation inside holds no rate, so a check of the option alone
    // would show an empty row.
    unknown.rate = ExChangeRateLatestOperation{};
    EXPECT_FALSE(receiptShowsRate(unknown, true));  // no rate entity
    // The currency stays USD and the rate is now known, which leaves the payee type as the one
    // reason to hide it.
    unknown.payeeType = kReceiptPayeeStore;
    unknown.rate = ExChangeRateLatestOperation{latestRate("129.5", 1)};
    EXPECT_FALSE(receiptShowsRate(unknown, true));  // a store pays in the company's currency
}

TEST_F(ReceiptEditValuesTest, TheLocalAmountUsesTheRatePerUnit) {
    ReceivePaymentEditState state;
    state.currency = currencyOf(2, "USD", "$");
    state.payments = {{.money = "10"}, {.money = "0.5"}};
    EXPECT_EQ(receiptLocalAmount(state), "10.5");  // no rate: 1
    state.rate = ExChangeRateLatestOperation{latestRate("500", 100)};
    // 500 / 100 = 5 per unit, and 10.5 x 5 = 52.5.
    EXPECT_EQ(receiptLocalAmount(state), "52.5");
    state.rate = ExChangeRateLatestOperation{};
    // An operation without a rate counts as 1, like no operation at all, so the amount stays 10.5
    // and does not become 0.
    EXPECT_EQ(receiptLocalAmount(state), "10.5");
    state.rate = ExChangeRateCustomOperation{.rate = "129.5", .magnification = 100, .date = "2026-12-14"};
    // 10.5 x 129.5 = 1359.75. A custom rate is already per unit, so its magnification of 100 must
    // not divide it as it does a latest rate.
    EXPECT_EQ(receiptLocalAmount(state), "1359.75");  // as typed, per one unit
    const auto entity = receiptRateEntity(state);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->localCurrency, "KES");
    EXPECT_EQ(entity->foreignCurrency, "USD");
    EXPECT_EQ(entity->rate, "129.5");
    EXPECT_EQ(entity->effectiveDate, "2026-12-14");
}

// A new receipt offers submit, and so does an edited one with status 0 or 11, but not with 5 or
// 10. While editing without a loaded document the status is unknown and nothing is offered.
TEST_F(ReceiptEditValuesTest, SubmitFollowsTheStatusTheEntryAndTheRight) {
    const auto all = [](const QString&) { return true; };
    const auto none = [](const QString&) { return false; };
    struct Case {
        std::optional<int64_t> status;
        bool editing;
        bool withRight;
    };
    const Case cases[] = {
        {std::nullopt, false, true}, {0, true, true}, {11, true, true}, {5, true, false}, {10, true, false},
        {std::nullopt, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.value_or(-1));
        ReceivePaymentEditState state;
        if (c.status) {
            ReceivePaymentDetailEntity document;
            document.form = ReceivePaymentDetailForm{};
            document.form->orderStatus = *c.status;
            state.data = std::make_shared<const ReceivePaymentDetailEntity>(document);
        }
        EXPECT_EQ(receiptSubmitOffered(state, c.editing, all), c.withRight);
        // Without the right the answer is no for every status above, including those that would
        // allow it.
        EXPECT_FALSE(receiptSubmitOffered(state, c.editing, none));
    }
}

class ReceiptEditPageTest : public InvoiceDetailTest {
protected:
    void TearDown() override {
        // The pointer is a QPointer and turns null when a test has deleted the page itself, so
        // this delete then does nothing.
        delete page;
        InvoiceDetailTest::TearDown();
    }
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        if (!label && core_module::detail::currentToast())
            label = core_module::detail::currentToast()->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // The bloc done and its last state shown.
    bool settled() const {
        // The result is taken before the queue is drained. Draining afterwards lets the page draw
        // the bloc's last state, because widgets read straight after the handlers finish could
        // still show the one before.
        const bool done = pavu_test::spinUntil([&] {
            return *page->bloc().runningHandlers() == 0 && !page->bloc().state().loading &&
                   !core_module::ToastUtils::isLoadingShown();
        });
        pavu_test::drainUntilQuiet();
        return done;
    }
    // A sheet shown on the window, as the user sees it.
    ReceiveEditAddPaymentBottomSheet* sheetOf(ReceiveEditAddPaymentBottomSheet::Params params) {
        auto* sheet = new ReceiveEditAddPaymentBottomSheet(std::move(params), &window);
        sheets.emplace_back(sheet);
        // The qualified call runs the plain QWidget show whatever the sheet class declares under
        // that name, so the sheet appears as an ordinary child of the window, without a route.
        sheet->QWidget::show();
        return sheet;
    }
    void open(std::optional<ReceivePaymentEditParams> params, bool maySubmit = true) {
        page = new ReceivePaymentEditPage(
            std::move(params),
            [maySubmit](const QString& code) { return maySubmit || code != "imy_submitApproval"; }, &window);
        page->show();
        ASSERT_TRUE(settled());
    }
    template <typename W = QPushButton>
    W* child(const char* name) const {
        // Looks a widget up by its object name and returns null when there is none of that type
        // and name. Buttons are the default type, so labels have to be asked for as child<QLabel>.
        return page->findChild<W*>(QString::fromUtf8(name));
    }
    // A widget that does not exist counts as not shown, so an optional row may be either hidden or
    // never built.
    bool shown(QWidget* widget) const { return widget && widget->isVisibleTo(page); }
    void send(ReceivePaymentEditEvent event) {
        page->bloc().add(std::move(event));
        ASSERT_TRUE(settled());
    }
    // Sends real key events, so the field can accept or refuse each character as it would for a
    // user. Setting the text directly would skip that.
    static void typeIn(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    QPointer<ReceivePaymentEditPage> page;
    // The window is the sheets' Qt parent and would delete them too. As members of the derived
    // fixture they are destroyed before the base, which keeps each sheet from being deleted twice.
    std::vector<std::unique_ptr<ReceiveEditAddPaymentBottomSheet>> sheets;
};

// Characters are refused one at a time and typing goes on after them. In "1.2.3" the second point
// is dropped and the 3 still lands, giving 1.23. With 0 digits the point itself is refused, so
// "12.5" becomes 125 and not 12.
TEST_F(ReceiptEditPageTest, TheAmountTakesASignNineIntegerDigitsAndTheCompanysDecimals) {
    struct Case {
        const char* typed;
        int digits;
        const char* kept;
    };
    const Case cases[] = {
        {"1234567890", 2, "123456789"},  // the tenth integer digit is refused
        {"12.345", 2, "12.34"},
        {"-25", 2, "-25"},
        {"12.5", 0, "125"},  // no decimal point at all
        {"1a2", 2, "12"},
        {"1.2.3", 2, "1.23"},
        {"1,000", 2, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the sheet is made, so the sheet finds this case's number of decimals when it
        // builds its amount field.
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 404, .currencySymbol = "KSh", .decimalDigits = c.digits}));
        auto* sheet = sheetOf({});
        typeIn(sheet->amountField()->textBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet->amountField()->text(), QString::fromLatin1(c.kept));
    }
}

TEST_F(ReceiptEditPageTest, TheAmountShowsFormattedWithoutFocusAndAsTypedWithIt) {
    QWidget host(&window);
    auto* sheet = new ReceiveEditAddPaymentBottomSheet({}, &host);
    // A second focusable widget is needed so that the amount box can lose the focus.
    auto* other = new QLineEdit(&host);
    host.show();
    // Qt gives the keyboard focus to a widget of the active window, so the window is activated
    // before the waits on hasFocus.
    window.activateWindow();
    auto* box = sheet->amountField()->textBox();
    typeIn(box, QStringLiteral("1234.5"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
    EXPECT_EQ(box->text(), "1234.5");
    other->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !box->hasFocus(); }));
    EXPECT_EQ(box->text(), "1,234.50");
    // The formatting belongs to the box alone. The field's own text stays as typed, so the
    // thousands separator never reaches the amount that is saved.
    EXPECT_EQ(sheet->amountField()->text(), "1234.5");
}

TEST_F(ReceiptEditPageTest, TheSheetNamesWhatIsMissingAndReturnsAnUntouchedAmountWithAllItsDigits) {
    std::vector<ReceivePaymentVo> returned;
    SkuRelationEntity relation;
    relation.id = 9;
    auto& empty = *sheetOf({.onConfirm = [&](ReceivePaymentVo v) { returned.push_back(v); }});
    // Both the account and the amount are wrong here, which shows which of the two is named first.
    typeIn(empty.amountField()->textBox(), QStringLiteral("0.00"));
    empty.confirm();
    EXPECT_EQ(toastText(), "Please Select Fund Account");  // before the amount
    EXPECT_TRUE(returned.empty());

    auto& filled = *sheetOf({.initial = ReceivePaymentVo{.account = cashAccount(),
                                                         .data = " n ",
                                                         .money = "100.456",
                                                         .settle = " R1 ",
                                                         .relation = relation},
                             .onConfirm = [&](ReceivePaymentVo v) { returned.push_back(v); }});
    // The box shows 100.46, rounded to two decimals, but confirming it untouched returns 100.456.
    // Returning the shown text would change an amount the user never edited.
    EXPECT_EQ(filled.amountField()->text(), "100.46");
    filled.confirm();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].money, "100.456");
    EXPECT_EQ(returned[0].data, "n");
    EXPECT_EQ(returned[0].settle, "R1");
    // The sheet does not hand the relation back. The bloc keeps the one of the line being
    // replaced, so an edit still settles the same document.
    EXPECT_FALSE(returned[0].relation);

    auto* box = filled.amountField()->textBox();
    const struct {
        const char* typed;
        const char* toast;
    } refused[] = {{"", "Please enter the amount"},
                   {"-", "Please enter the amount"},
                   {"0.00", "Please enter the amount"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeIn(box, QString::fromLatin1(r.typed));
        // Removes the last toast, since all three cases expect the same text and an old one would
        // pass for a new one. Deleting null is harmless when there is none.
        delete core_module::detail::currentToast();
        filled.confirm();
        EXPECT_EQ(toastText(), QString::fromLatin1(r.toast));
        EXPECT_EQ(returned.size(), 1u);
    }
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    typeIn(box, QStringLiteral("100.45"));
    filled.confirm();
    ASSERT_EQ(returned.size(), 2u);
    // Once the box has been typed in, its text is what counts, and the hidden digits of 100.456
    // are gone.
    EXPECT_EQ(returned[1].money, "100.45");
}

TEST_F(ReceiptEditPageTest, ANewReceiptOffersSubmitOnlyWithTheRightAndACompanyCurrencyHasNoRateRow) {
    open(std::nullopt, false);
    EXPECT_NE(page->findChild<QWidget*>(), nullptr);
    EXPECT_FALSE(shown(child("Submit")));
    EXPECT_TRUE(shown(child("Save")));
    // The page is removed before the second one opens, so the window holds a single page to
    // search.
    delete page;
    open(std::nullopt);
    EXPECT_TRUE(shown(child("Submit")));
    EXPECT_TRUE(shown(child<QLabel>("noPaymentLines")));
    CustomerEntity customer;
    customer.id = 30402;
    customer.name = "Baraka Traders";
    customer.currencyDTO = currencyOf(404, "KES");  // no symbol
    send(ReceivePaymentEditModifyCustomer{customer});
    // A rate arrives even for the company's own currency, so the row below is hidden because of
    // the currency and not because a rate is missing.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc().state().rate.has_value(); }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shown(child("exchangeRate")));
    EXPECT_FALSE(shown(child<QLabel>("localAmount")));
    send(ReceivePaymentEditAddPayment{{.account = cashAccount(), .money = "1234.5"}});
    ASSERT_TRUE(shown(child("paymentLine1")));
    // The line's name joins its position, the account and the formatted amount. The currency has
    // no symbol, so the code KES stands in front of 1,234.50.
    EXPECT_EQ(child("paymentLine1")->accessibleName(), "1. Cash  KES1,234.50");
    EXPECT_EQ(child<QLabel>("paymentTotalLabel")->text(), "Total(KES)");
    EXPECT_EQ(child<QLabel>("paymentTotal")->text(), "1,234.50");
    EXPECT_FALSE(shown(child<QLabel>("noPaymentLines")));
    // a tap on the line opens the sheet with it, "+ Add Payment" an empty one
    const auto sheetAmount = [&](QPushButton* opener) {
        erpClick(opener);
        // The pointer clears itself when the sheet is deleted, so it cannot be left dangling after
        // the route is popped.
        QPointer<ReceiveEditAddPaymentBottomSheet> sheet;
        if (!pavu_test::spinUntil(
                [&] { return (sheet = window.findChild<ReceiveEditAddPaymentBottomSheet*>()) != nullptr; }))
            return QStringLiteral("no sheet");
        const QString amount = sheet->amountField()->text();
        navigator->popAny();
        // Waits until the old sheet is really gone, or the next call would find it again instead
        // of the new one. Deferred deletions are sent by hand because plain event processing may
        // leave them waiting for an outer event loop.
        pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.findChild<ReceiveEditAddPaymentBottomSheet*>();
        });
        return amount;
    };
    // The stored 1234.5 is filled in with the company's two decimals but without a separator,
    // since this is the text to edit.
    EXPECT_EQ(sheetAmount(child("paymentLine1")), "1234.50");
    EXPECT_EQ(sheetAmount(child("+ Add Payment")), "");
    // Row names count from 1, so this button removes the line at index 0.
    erpClick(child("deletePayment1"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc().state().payments.empty(); }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shown(child<QWidget>("paymentLine1")));
}

TEST_F(ReceiptEditPageTest, ABuiltReceiptLocksItsPayeeAndShowsItsRateWhichOpensTheRatePage) {
    open(ReceivePaymentEditBuildParams{builtReceipt()});
    EXPECT_NE(page->findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(shown(child("Customer")));
    EXPECT_FALSE(shown(child("Store")));
    // The payee and the currency come from the invoice, so neither can be changed on a built
    // receipt.
    EXPECT_FALSE(child("payeeCustomer")->isEnabled());
    EXPECT_FALSE(child("Currency")->isEnabled());
    EXPECT_EQ(child<QLabel>("paymentTotalLabel")->text(), "Total($)");
    ASSERT_TRUE(shown(child<QLabel>("localAmount")));
    // 2253.50 x 129.5 = 291828.25, shown in the company's currency next to the total in dollars.
    EXPECT_EQ(child<QLabel>("localAmount")->text(), "≈ KES 291,828.25");
    ASSERT_TRUE(shown(child("exchangeRate")));
    EXPECT_EQ(child("exchangeRate")->accessibleName(), "(As On 14/12/2026)1 USD = 129.5 KES");
    // lines of a locked receipt still change
    send(ReceivePaymentEditAddPayment{{.account = cashAccount(), .money = "10"}});
    EXPECT_EQ(page->bloc().state().payments.size(), 2u);

    erpClick(child("exchangeRate"));
    QPointer<ChangeRatePage> ratePage;
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return (ratePage = window.findChild<ChangeRatePage*>()) != nullptr; }));
    // The rate page loads before its field can be relied on, so both the reading and the typing
    // wait for it.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return ratePage && !ratePage->isLoading(); }));
    EXPECT_EQ(ratePage->field()->text(), "129.5");
    // Selects the old rate so that typing replaces it; otherwise the digits would be added to
    // 129.5.
    ratePage->field()->selectAll();
    QTest::keyClicks(ratePage->field(), QStringLiteral("130"));
    ratePage->save();
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        const auto& rate = page->bloc().state().rate;
        // The rate may be empty or hold the latest-rate alternative while the page closes. get_if
        // gives null for the wrong alternative, where std::get would throw inside the wait.
        const auto* typed = rate ? std::get_if<ExChangeRateCustomOperation>(&*rate) : nullptr;
        return typed && typed->rate == "130";
    }));
    // The last 15 characters are exactly "1 USD = 130 KES", which leaves out the date in front.
    EXPECT_EQ(child("exchangeRate")->accessibleName().right(15), "1 USD = 130 KES");
}

TEST_F(ReceiptEditPageTest, TheDateOpensTheCalendarAndAStorePayeeShowsTheCompanysCurrency) {
    open(std::nullopt);
    erpClick(child("Currency"));
    // A customer's currency depends on the customer, so tapping the row first asks for one instead
    // of opening a list.
    EXPECT_EQ(toastText(), "Please select a customer");
    erpClick(page->findChild<QPushButton*>(QStringLiteral("Date")));
    QPointer<core_module::PavuCalendarView> calendar;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr; }));
    // The last day that can be picked is 365 days from today. The day itself and the one after it
    // are both tried, so a limit that is off by one fails.
    const QDate lastDay = QDate::currentDate().addDays(365);
    EXPECT_TRUE(calendar->picker().isPickable(lastDay));
    EXPECT_FALSE(calendar->picker().isPickable(lastDay.addDays(1)));
    calendar->onDaySelected(QDate(2026, 3, 1));
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return page->bloc().state().dateTime.date() == QDate(2026, 3, 1); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("Date"))->text(), "Date: 01/03/2026");

    erpClick(child("Store"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc().state().payeeType == kReceiptPayeeStore; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shown(child("payeeStore")));
    EXPECT_FALSE(shown(child("payeeCustomer")));
    ASSERT_TRUE(shown(child("storeCurrency")));
    // A store pays in the company's currency, so the row is shown for information and cannot be
    // changed.
    EXPECT_FALSE(child("storeCurrency")->isEnabled());
    EXPECT_EQ(child("storeCurrency")->text(), "Currency: KES");

    // a store's lines take the fund accounts of the company's currency
    server.clearRequests();
    erpClick(child("+ Add Payment"));
    QPointer<ReceiveEditAddPaymentBottomSheet> sheet;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (sheet = window.findChild<ReceiveEditAddPaymentBottomSheet*>()) != nullptr; }));
    // the sheet's line notes and the receipt's own notes behind it are two controls, named apart
    QStringList names;
    // Searches the whole window because the sheet lies over the page and both notes boxes are
    // visible at once. With equal names a screen reader could not tell them apart.
    for (auto* control : window.findChildren<QWidget*>())
        if (control->isVisible() && control->accessibleName().endsWith(QStringLiteral("Notes")))
            names << control->accessibleName();
    // Sorted so that the comparison does not depend on the order of the widget tree.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Add Payment Notes", "Notes"}));
    erpClick(sheet->findChild<QPushButton*>(QStringLiteral("fundAccount")));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !requestsTo("/base/account/accountElect").empty(); }));
    // The company's currency id is sent although the receipt itself has no currency chosen.
    EXPECT_EQ(bodyOf(requestsTo("/base/account/accountElect").front())["currencyId"], 404);
}

TEST_F(ReceiptEditPageTest, TheAttachmentsTitleIsMarkedWhenFilesAreRequiredAndUsesTheBlocsPicker) {
    open(std::nullopt);
    auto* files = page->notesFiles();
    ASSERT_NE(files, nullptr);
    // The view and the bloc must share one controller, since the bloc checks and sends the files
    // it finds there when it saves.
    EXPECT_EQ(files->filePicker()->controller(), page->bloc().filePickerController());
    EXPECT_EQ(files->filesTitle()->plainText(), "Attach Files");
    // Renders the view directly with the requirement switched on, so no configuration answer is
    // needed. The star then becomes part of the title's plain text, trailing space included.
    files->render({}, true);
    EXPECT_EQ(files->filesTitle()->plainText(), "Attach Files* ");
    QTest::keyClicks(files->notesBox(), QStringLiteral("paid at the till"));
    // The notes travel from the box to the bloc's state as they are typed, with no save or change
    // of focus in between.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc().state().notes == "paid at the till"; }));
}

}  // namespace
}  // namespace erp_module::test::receipt_edit_page
