// The expenses sheet with its rows, currencies and rates, and the read-only expense list sheet,
// over tools/devserver.
#include "erp_module/src/stock_transfer/bloc/transfer_stock_expenses_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

constexpr const char* kExpensesTypePath = "/api/base/expensesType/expElect";
constexpr const char* kExpensesRatePath = "/api/base/exchangeRate/getLastNewExchangeRate";
// The id that SetUp installs as the company currency, so a row with 404 counts as local and every
// other id in these tests counts as foreign.
constexpr int64_t kExpensesLocalId = 404;

// SetUp uses the default of 2 decimals. The input test passes 0 to get an amount field that takes
// whole numbers only.
config_module::SymbolConfig expensesSymbol(int decimalDigits = 2) {
    return config_module::SymbolConfig::from({.currencyCode = "KES",
                                              .currencyId = int(kExpensesLocalId),
                                              .currencySymbol = "KSh",
                                              .decimalDigits = decimalDigits});
}

// The code doubles as the symbol, so it is copied twice and not moved.
CurrencyEntity expensesCurrency(int64_t id, std::string code) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    currency.currencySymbol = code;
    return currency;
}

// The stored rate applies to magnifyNum units, so the rate a user sees is rate / magnifyNum:
// 130000 with 1000 reads as 130. The date is fixed so that tests can check that editing the rate
// leaves the rest of the record alone.
ExchangeRateEntity expensesRate(std::string rate, int64_t magnifyNum) {
    ExchangeRateEntity record;
    record.rate = std::move(rate);
    record.magnifyNum = magnifyNum;
    record.effectiveDate = "2024-05-01";
    return record;
}

// An id of 0 stands for a row whose expense type has not been chosen. Every currency id except the
// local one gets the code USD, so pass 840 when the code should match the id.
TransferStockExpenseViewModel expensesRow(int64_t id, std::string amount, int64_t currencyId,
                                          std::optional<ExchangeRateEntity> rate) {
    TransferStockExpenseViewModel row;
    row.id = id;
    row.amount = std::move(amount);
    row.currency = expensesCurrency(currencyId, currencyId == kExpensesLocalId ? "KES" : "USD");
    row.exchangeRate = std::move(rate);
    return row;
}

// Without a currency the line leaves the choice to the bloc, which uses the default currency if it
// was given one and the company currency otherwise.
CostVO expensesCost(int64_t exp, std::string money, std::optional<CurrencyEntity> currency = std::nullopt,
                    std::optional<ExchangeRateEntity> rate = std::nullopt) {
    CostVO cost;
    cost.exp = exp;
    cost.money = std::move(money);
    cost.currency = std::move(currency);
    cost.exchangeRate = std::move(rate);
    return cost;
}

TEST(TransferStockExpenseRowTest, DisplayRateAndLocalAmountAreExact) {
    struct Case {
        const char* name;
        std::optional<ExchangeRateEntity> rate;
        const char* amount;
        const char* displayRate;
        const char* localAmount;
    };
    // The display rate keeps up to 18 decimal places and the local amount is rounded to 9. For
    // 130000 per 1000 the rate is 130 and 12.5 × 130 = 1625. For 1 per 2, 0.000000001 × 0.5 =
    // 0.0000000005, which rounds up to 0.000000001. The last product has 17 significant digits,
    // more than a double is sure to hold, so the sums must be done on decimals. With magnification
    // 0 the row displays 1 and not the stored 130.
    const Case cases[] = {
        {"no record", std::nullopt, "12.5", "1", "12.5"},
        {"magnification 0", expensesRate("130", 0), "12.5", "1", "12.5"},
        {"a magnified rate", expensesRate("130000", 1000), "12.5", "130", "1625"},
        {"a blank amount", expensesRate("130", 1), "   ", "130", "0"},
        {"a quotient that does not terminate", expensesRate("1", 3), "1", "0.333333333333333333",
         "0.333333333"},
        {"halves away from zero at 9 places", expensesRate("1", 2), "0.000000001", "0.5", "0.000000001"},
        {"a long exact product", expensesRate("0.123456789", 1), "123456789.12", "0.123456789",
         "15241578.765005336"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = expensesRow(13, c.amount, 840, c.rate);
        EXPECT_EQ(row.displayRate(), c.displayRate);
        EXPECT_EQ(row.localAmount(), c.localAmount);
        // The conversion computes only the local amount. The blank amount therefore leaves as
        // three spaces in money but as "0" in localMoney.
        const CostVO cost = row.toCostVO();
        EXPECT_EQ(cost.localMoney, c.localAmount);
        EXPECT_EQ(cost.money, c.amount);  // as typed
        EXPECT_EQ(cost.exchangeRate, c.rate);
    }
}

// Opens the editable expenses sheet in the served window and drives it through its cards, its bloc
// and the faults set on the server. A test reads the cards again through cardsWhen after rows are
// added or removed, and uses spinUntil wherever the result arrives through the event loop. Tests
// that need no widgets build a bloc directly and close it themselves.
class ErpTransferStockExpensesTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        config_module::Config::setSymbol(expensesSymbol());
        // The fixture keeps its own pointer to the registered object, so a test can still switch
        // the currency flag through setMultiCurrency before it opens a sheet.
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        setMultiCurrency(1);
    }
    void TearDown() override {
        // The base is torn down first, so whatever still runs during its teardown finds the
        // company source and the symbol in place.
        ErpServedSheetTest::TearDown();
        core_module::DI::unregister<CurrentCompanySource>();
        config_module::Config::setSymbol({});
    }
    // A flag of 1 gives the cards their currency, rate and local amount widgets, and 0 leaves
    // those accessors null. The whole company is replaced, so its other fields go back to their
    // defaults.
    void setMultiCurrency(int64_t flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }

    // The two fields tell three situations apart: not done means the sheet is still open, done
    // without a value means it was cancelled, and done with a value means it was confirmed, even
    // if that value holds no costs.
    struct ErpSheetOutcomeOf {
        bool done = false;
        std::optional<TransferStockExpensesBottomSheetData> value;
    };
    // Opens the sheet over the window; the result once it closed.
    std::shared_ptr<ErpSheetOutcomeOf> openExpenses(
        std::vector<CostVO> costs, std::optional<CurrencyEntity> defaultCurrency = std::nullopt,
        std::optional<ExchangeRateEntity> defaultRate = std::nullopt) {
        // A closed sheet goes away through a deferred delete, which has to be flushed here.
        // Without this wait the findChild below could return the previous sheet when a test opens
        // several in turn.
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.findChild<TransferStockExpensesBottomSheet*>();
        });
        // Shared between the test and the keep coroutine, because the coroutine writes to it long
        // after this function has returned.
        auto out = std::make_shared<ErpSheetOutcomeOf>();
        // A QCoro task starts at once and runs on when its handle is dropped, so letting go of
        // keeping at the end of this function does not cancel the wait for the result.
        auto keeping = keep(TransferStockExpensesBottomSheet::show(
                                std::move(costs), std::move(defaultCurrency), std::move(defaultRate)),
                            out);
        (void)keeping;
        // The predicate also sets the member that the other helpers use. If the wait runs out,
        // sheet stays null and cardsWhen returns an empty list.
        spinUntil([&] { return (sheet = window.findChild<TransferStockExpensesBottomSheet*>()) != nullptr; });
        return out;
    }
    // Static, with both parameters by value, so that they live in the coroutine frame and nothing
    // refers back to the stack of openExpenses.
    static QCoro::Task<> keep(QCoro::Task<std::optional<TransferStockExpensesBottomSheetData>> task,
                              std::shared_ptr<ErpSheetOutcomeOf> out) {
        out->value = co_await std::move(task);
        out->done = true;
    }
    // The cards once the sheet shows this many.
    std::vector<TransferStockExpenseCard*> cardsWhen(std::size_t count) {
        // If the count is never reached, this returns whatever cards there are, so callers assert
        // the size before indexing. The sheet is tested on each pass because the QPointer turns
        // null if the sheet is destroyed during the wait.
        spinUntil([&] { return sheet && sheet->cards().size() == count; });
        return sheet ? sheet->cards() : std::vector<TransferStockExpenseCard*>{};
    }
    // Sends real key events so that the field's input rules run as they do for a user. Selecting
    // everything first makes the first key replace the old text. With an empty text there is no
    // such key, so Backspace deletes the selection instead.
    static void type(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        field->textBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->textBox(), text);
    }
    // Picks the row of that text in the selector sheet now opening.
    void pickInSelector(const QString& text) {
        // The ASSERT macros in this helper return from the helper only. The calling test goes on
        // after a failed pick, so it follows up with its own check of the state.
        ASSERT_NE(openSheet(), nullptr);
        ASSERT_TRUE(settled());
        QWidget* found = nullptr;
        QStringList names;
        // Each pass starts the list of names afresh, so a failure prints just the rows last seen.
        // The match is on part of the text, and with several matches the last row wins, so the
        // text passed in has to be distinctive.
        ASSERT_TRUE(spinUntil([&] {
            names.clear();
            for (QWidget* row : view->rows()) {
                QString shown = row->accessibleName();
                for (auto* label : row->findChildren<core_module::TextView*>()) shown += label->text();
                names << shown;
                if (shown.contains(text)) found = row;
            }
            return found != nullptr;
        })) << names.join(QStringLiteral(" | ")).toStdString();
        // The cast is unchecked and relies on each selector row being a SingleGestureDetector.
        // Waiting for the selector to close keeps the next click from landing on it.
        static_cast<zu_devora_zar::SingleGestureDetector*>(found)->tap();
        ASSERT_TRUE(closed());
    }
    const TransferStockExpensesState& rows() const { return sheet->bloc().state(); }
    // The fault matches on the currencyId query, so rates of other currencies are still answered
    // normally. The message is spliced into the JSON as it stands and must not contain quotes or
    // backslashes.
    void failRate(int64_t currencyId, const std::string& message) {
        server.addFault({.path = kExpensesRatePath,
                         .body = R"({"code":"500300","message":")" + message + R"(","info":null})",
                         .query = {{"currencyId", std::to_string(currencyId)}}});
    }

    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    // Becomes null by itself when the sheet is deleted, which lets the helpers test it instead of
    // holding a dangling pointer.
    QPointer<TransferStockExpensesBottomSheet> sheet;
};

TEST_F(ErpTransferStockExpensesTest, ClosingClosesTheBlocBeforeTheBasePageDisposal) {
    auto out = openExpenses({});
    ASSERT_NE(sheet, nullptr);
    // A handle that turns false once the bloc is closed. It is captured by value in the callback
    // below, so it can still be read while the sheet is being taken apart.
    const auto alive = sheet->bloc().lifetime();
    // Stays empty until the dispose callback runs, so the wait below can tell "not disposed yet"
    // from "disposed while the bloc was still open". The callback writes to this local by
    // reference, so the test has to wait for it before returning.
    std::optional<bool> blocClosedFirst;
    sheet->disposeBag().add([&blocClosedFirst, alive] { blocClosedFirst = !alive; });
    erpClick(sheet->cancelButton());
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return blocClosedFirst.has_value();
    }));
    EXPECT_TRUE(*blocClosedFirst);
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
}

TEST_F(ErpTransferStockExpensesTest, RowsInTheLocalOrTheDefaultCurrencyTakeNoTypedRate) {
    const auto gbp = expensesCurrency(826, "GBP");
    struct Case {
        const char* name;
        std::optional<CurrencyEntity> defaultCurrency;
        CurrencyEntity currency;
        bool editable;
    };
    // A rate can be typed only if the row's currency is neither the company's nor the default one.
    // With GBP as the default, both GBP and KES are fixed and USD stays editable.
    const Case cases[] = {
        {"local, no default", std::nullopt, expensesCurrency(kExpensesLocalId, "KES"), false},
        {"foreign, no default", std::nullopt, expensesCurrency(840, "USD"), true},
        {"the default currency", gbp, gbp, false},
        {"local, with a default", gbp, expensesCurrency(kExpensesLocalId, "KES"), false},
        {"another foreign one, with a default", gbp, expensesCurrency(840, "USD"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferStockExpensesBloc bloc({}, c.defaultCurrency);
        EXPECT_EQ(bloc.canEditExchangeRate(c.currency), c.editable);
        bloc.close();
    }

    // a line in the company currency opens with a fresh local record, whatever it carried
    TransferStockExpensesBloc bloc(
        {expensesCost(12, "10", expensesCurrency(kExpensesLocalId, "KES"), expensesRate("7", 2))});
    // The line came in with a rate of 7 per 2, which would have made 35 of the 10. The bloc
    // replaces the record with 1 per 1, so the local amount stays 10.
    const auto& local = bloc.state().rows.at(0);
    ASSERT_TRUE(local.exchangeRate);
    EXPECT_EQ(local.exchangeRate->rate, "1");
    EXPECT_EQ(local.exchangeRate->magnifyNum, 1);
    EXPECT_EQ(local.exchangeRate->localCurrencyId, kExpensesLocalId);
    EXPECT_EQ(local.exchangeRate->foreignCurrency, "KES");
    EXPECT_FALSE(local.canEditExchangeRate);
    EXPECT_EQ(local.localAmount(), "10");
    // a typed rate is refused on it
    bloc.add(TransferStockExpensesUpdateExchangeRate{0, "3"});
    // The row is looked up again instead of going through the reference above, since handling an
    // event may replace the state that reference points into.
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate->rate, "1");
    bloc.close();
}

TEST_F(ErpTransferStockExpensesTest, ATypedDisplayRateIsStoredTimesTheMagnificationExactly) {
    const ExchangeRateEntity callers = expensesRate("130000", 1000);
    const std::vector<CostVO> lines{expensesCost(12, "2", expensesCurrency(840, "USD"), callers)};
    TransferStockExpensesBloc bloc(lines);
    struct Case {
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // The stored rate is the typed one times the record's 1000, with no rounding: 0.5 becomes 500,
    // and 0.000000001 becomes 0.000001. Clearing the field stores "0" and keeps the record, so the
    // row has a rate of zero rather than no rate at all.
    const Case cases[] = {
        {"130", "130000", "130"},
        {"0.5", "500", "0.5"},
        {"0.000000001", "0.000001", "0.000000001"},
        {"123456789.123456789", "123456789123.456789", "123456789.123456789"},
        {"", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The state is read straight after add, so this event must be handled before add returns.
        // Making its handler wait for something would break the checks below.
        bloc.add(TransferStockExpensesUpdateExchangeRate{0, c.typed});
        const auto& row = bloc.state().rows.at(0);
        ASSERT_TRUE(row.exchangeRate);
        EXPECT_EQ(row.exchangeRate->rate, c.stored);
        EXPECT_EQ(row.exchangeRate->magnifyNum, 1000);
        EXPECT_EQ(row.exchangeRate->effectiveDate, "2024-05-01");  // the rest of the record stays
        EXPECT_EQ(row.displayRate(), c.shown);
    }
    EXPECT_EQ(lines[0].exchangeRate, callers);  // the caller's line is not touched
    // a row without a record gets one of magnification 1
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(756, "CHF")});
    // Selecting a foreign currency may ask the server for a rate, so unlike a typed rate its
    // outcome has to be waited for.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().rows.at(0).currency.id == 756; }));
    EXPECT_FALSE(bloc.state().rows.at(0).exchangeRate);  // the server has no rate for it
    bloc.add(TransferStockExpensesUpdateExchangeRate{0, "0.9"});
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate->rate, "0.9");
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate->magnifyNum, 1);
    bloc.close();
}

TEST_F(ErpTransferStockExpensesTest, ValidationReportsTheFirstFailureInItsOrder) {
    using Rows = std::vector<TransferStockExpenseViewModel>;
    // A row that passes every check. Placed ahead of a failing row, it shows that the row number
    // follows the position in the list.
    const auto good = expensesRow(12, "10", 840, expensesRate("129.35", 1));
    struct Case {
        const char* name;
        Rows rows;
        std::optional<QString> failure;
    };
    // Within a row the type is checked before the amount and the amount before the rate. A number
    // is ASCII digits with an optional point that has digits after it, so "1.", "+2" and "1e3" are
    // refused. The limit of 9 places applies to the rate after division: 1 per 3 fails, although
    // the stored "1" has no decimals. The local currency is also judged after division, so 1000
    // per 1000 equals 1 and passes.
    const Case cases[] = {
        {"no type first, even with a blank amount",
         {expensesRow(0, " ", 840, std::nullopt)},
         "Please select expense type"},
        {"a blank amount", {expensesRow(12, "  ", 840, std::nullopt)}, "Please enter the amount"},
        {"an amount of 0 passes", {expensesRow(12, "0", 840, expensesRate("1", 1))}, std::nullopt},
        {"no rate record",
         {expensesRow(12, "1", 840, std::nullopt)},
         "Row 1: Exchange rate cannot be empty."},
        {"an empty rate",
         {expensesRow(12, "1", 840, expensesRate(" ", 1))},
         "Row 1: Exchange rate cannot be empty."},
        {"an exponent",
         {expensesRow(12, "1", 840, expensesRate("1e3", 1))},
         "Row 1: Exchange rate must be numeric."},
        {"a sign",
         {expensesRow(12, "1", 840, expensesRate("+2", 1))},
         "Row 1: Exchange rate must be numeric."},
        {"a comma",
         {expensesRow(12, "1", 840, expensesRate("1,5", 1))},
         "Row 1: Exchange rate must be numeric."},
        {"a bare point",
         {expensesRow(12, "1", 840, expensesRate("1.", 1))},
         "Row 1: Exchange rate must be numeric."},
        {"Arabic-Indic digits",
         {expensesRow(12, "1", 840, expensesRate("\u0661", 1))},
         "Row 1: Exchange rate must be numeric."},
        {"a rate of 0",
         {expensesRow(12, "1", 840, expensesRate("0.000", 1))},
         "Row 1: Exchange rate must be greater than 0."},
        {"ten places after the division",
         {expensesRow(12, "1", 840, expensesRate("1", 3))},
         "Row 1: Exchange rate cannot have more than 9 decimal places."},
        {"nine places pass", {expensesRow(12, "1", 840, expensesRate("0.000000001", 1))}, std::nullopt},
        {"magnification 0 counts as 1", {expensesRow(12, "1", 840, expensesRate("2", 0))}, std::nullopt},
        {"the local currency at another rate",
         {expensesRow(12, "1", kExpensesLocalId, expensesRate("2", 1))},
         "Row 1: Local currency exchange rate must be 1."},
        {"the local currency at 1000 per 1000",
         {expensesRow(12, "1", kExpensesLocalId, expensesRate("1000", 1000))},
         std::nullopt},
        {"the row number counts from 1",
         {good, good, expensesRow(12, "1", 840, std::nullopt)},
         "Row 3: Exchange rate cannot be empty."},
        {"the type message has no number",
         {good, expensesRow(0, "1", 840, std::nullopt)},
         "Please select expense type"},
    };
    // The check takes just the rows, so it can be tested without a bloc or a sheet. No value means
    // that all rows passed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TransferStockExpensesBloc::validationFailure(c.rows), c.failure);
    }
}

TEST_F(ErpTransferStockExpensesTest, ASheetWithoutLinesOpensWithOneRowAndCardsKeepTheirRows) {
    const auto out = openExpenses({});
    auto cards = cardsWhen(1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(rows().rows.at(0).id, 0);
    EXPECT_EQ(rows().rows.at(0).currency.id, kExpensesLocalId);  // the company currency
    EXPECT_EQ(cards[0]->rateText()->text(), "1");
    // A card has either an editable rate field or a read-only rate text, and the other accessor
    // returns null. A row in the company currency gets the text.
    EXPECT_EQ(cards[0]->rateField(), nullptr);
    erpClick(sheet->confirmButton());
    // A failed validation shows its message and keeps the sheet open, so the result must still be
    // pending.
    EXPECT_EQ(toasts.lastText, QStringLiteral("Please select expense type"));
    EXPECT_FALSE(out->done);

    erpClick(buttonNamed(QStringLiteral("+ Add")));
    cards = cardsWhen(2);
    ASSERT_EQ(cards.size(), 2u);
    type(cards[0]->amountField(), QStringLiteral("5"));
    type(cards[1]->amountField(), QStringLiteral("7"));
    type(cards[1]->noteField(), QStringLiteral("  by road "));
    // Waits for the typed note to reach the bloc before the first row is deleted, so that the
    // checks after the deletion are about keeping edits and not about timing.
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(1).note == "  by road "; }));
    // If the remaining card were rebuilt on deletion instead of kept, this pointer would be null
    // and the comparison below would fail.
    QPointer<TransferStockExpenseCard> second(cards[1]);
    erpClick(cards[0]->deleteButton());
    cards = cardsWhen(1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0], second.data());  // the second row's card, with its own texts
    EXPECT_EQ(cards[0]->amountField()->text(), "7");
    EXPECT_EQ(cards[0]->noteField()->text(), "  by road ");
    EXPECT_EQ(rows().rows.at(0).amount, "7");

    // every row removed: Confirm hands back an empty list
    erpClick(cards[0]->deleteButton());
    EXPECT_TRUE(cardsWhen(0).empty());
    ASSERT_TRUE(tapUntil(sheet->confirmButton(), [&] { return out->done; }));
    // A value must be present even though it holds no costs. The caller can then tell "all
    // expenses removed" from "cancelled".
    ASSERT_TRUE(out->value);
    EXPECT_TRUE(out->value->costs.empty());
}

TEST_F(ErpTransferStockExpensesTest, ATypeIsPickedAndLateNamesKeepTheEditsMadeMeanwhile) {
    // Just one request is held, the sheet's own lookup of the names. Later requests to the same
    // path are answered while that one is outstanding.
    server.addFault({.path = kExpensesTypePath, .times = 1, .hold = true});
    const auto out = openExpenses({expensesCost(12, "3"), expensesCost(16, "4"), expensesCost(99, "1")});
    auto cards = cardsWhen(3);
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_TRUE(spinUntil([&] { return !requestsTo(kExpensesTypePath).empty(); }));
    // The ids go out in row order, and the page size of 3 equals their number, so one page can
    // hold every name.
    EXPECT_EQ(json::parse(requestsTo(kExpensesTypePath)[0].body),
              json::parse(R"({"page":1,"size":3,"query":"","ids":[12,16,99]})"));

    // meanwhile the second row gets another type through its selector, and the first a new amount
    erpClick(cards[1]->typeSelector());
    pickInSelector(QStringLiteral("Handling"));
    type(cards[0]->amountField(), QStringLiteral("8"));
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(1).name == "Handling"; }));
    server.releaseHeld();
    // The held answer was asked for ids 12, 16 and 99, but by now the second row has id 13. The
    // names therefore have to be merged by id into the current rows. Writing them by position, or
    // into rows remembered from the time of asking, would undo the pick or the new amount.
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(0).name == "Freight"; }));
    EXPECT_EQ(rows().rows.at(0).amount, "8");
    EXPECT_EQ(rows().rows.at(1).id, 13);
    EXPECT_EQ(rows().rows.at(1).name, "Handling");
    EXPECT_EQ(rows().rows.at(2).name, "");  // no such type: it keeps its id and passes
    cards = cardsWhen(3);
    // The card's label may follow the state a little later, so the text is waited for instead of
    // read once.
    ASSERT_TRUE(spinUntil([&] {
        QStringList shown;
        for (auto* text : cards[0]->typeSelector()->findChildren<core_module::TextView*>())
            shown << text->text();
        return shown.contains(QStringLiteral("Freight"));
    }));
    erpClick(sheet->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    // Cancelling gives no value even though rows were edited and names were filled in.
    EXPECT_FALSE(out->value);
}

TEST_F(ErpTransferStockExpensesTest, CurrenciesTakeTheLocalRateTheDefaultRateOrTheFetchedOne) {
    const std::vector<CostVO> lines{expensesCost(12, "10")};
    const auto out = openExpenses(lines);
    auto cards = cardsWhen(1);
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_NE(cards[0]->currencySelector(), nullptr);

    // a foreign currency: its latest rate, typed over if wished
    erpClick(cards[0]->currencySelector());
    pickInSelector(QStringLiteral("USD"));
    // Waits for the currency and the rate together, since the checks that follow need the fetched
    // rate and not merely the new currency.
    ASSERT_TRUE(spinUntil([&] {
        return rows().rows.at(0).currency.id == 840 && rows().rows.at(0).exchangeRate &&
               rows().rows.at(0).exchangeRate->rate == "129.35";
    }));
    cards = cardsWhen(1);
    ASSERT_TRUE(
        spinUntil([&] { return cards[0]->rateField() && cards[0]->rateField()->text() == "129.35"; }));
    // 10 × 129.35 = 1293.5, which the card shows grouped and with two decimals.
    EXPECT_EQ(cards[0]->localAmountText()->text(), "1,293.50");
    type(cards[0]->rateField(), QStringLiteral("130"));
    ASSERT_TRUE(spinUntil([&] { return cards[0]->localAmountText()->text() == "1,300.00"; }));

    // back to the company currency: 1, read-only
    erpClick(cards[0]->currencySelector());
    pickInSelector(QStringLiteral("KES"));
    // The card stays the same but swaps its rate field for the read-only text, so the accessor is
    // asked again on every pass.
    ASSERT_TRUE(spinUntil([&] { return cards[0]->rateText() && cards[0]->rateText()->text() == "1"; }));
    EXPECT_EQ(rows().rows.at(0).exchangeRate->rate, "1");
    EXPECT_FALSE(rows().rows.at(0).canEditExchangeRate);

    erpClick(sheet->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    ASSERT_EQ(out->value->costs.size(), 1u);
    // The result carries the plain decimal "10", without the grouping and padding that the card
    // uses for display.
    EXPECT_EQ(out->value->costs[0].localMoney, "10");
    EXPECT_EQ(out->value->costs[0].currency->id, kExpensesLocalId);
    // The caller's line still has no currency, although the sheet gave its own row one.
    EXPECT_EQ(lines[0].currency, std::nullopt);

    // an other stock document's own currency takes its rate, read-only
    const auto gbp = expensesCurrency(826, "GBP");
    TransferStockExpensesBloc bloc({expensesCost(12, "2")}, gbp, expensesRate("150", 1));
    EXPECT_EQ(bloc.state().rows.at(0).currency, gbp);  // a new line is in the default currency
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate, expensesRate("150", 1));
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(840, "USD")});
    ASSERT_TRUE(spinUntil([&] { return bloc.state().rows.at(0).currency.id == 840; }));
    EXPECT_TRUE(bloc.state().rows.at(0).canEditExchangeRate);
    bloc.add(TransferStockExpensesSelectCurrency{0, gbp});
    // Read right after add, without a wait: returning to the default currency must reuse the rate
    // handed to the constructor and not ask the server.
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate, expensesRate("150", 1));
    EXPECT_FALSE(bloc.state().rows.at(0).canEditExchangeRate);
    bloc.close();
}

TEST_F(ErpTransferStockExpensesTest, AFailedRateToastsAndLeavesTheRowWithoutARateUntilOneIsTyped) {
    // Set before the sheet opens, so that the fault is already in place when USD is chosen.
    failRate(840, "Rates are resting");
    const ExchangeRateEntity callers = expensesRate("7", 1);
    const std::vector<CostVO> lines{expensesCost(12, "10", expensesCurrency(978, "EUR"), callers)};
    const auto out = openExpenses(lines);
    auto cards = cardsWhen(1);
    ASSERT_EQ(cards.size(), 1u);
    sheet->bloc().add(TransferStockExpensesSelectCurrency{0, expensesCurrency(840, "USD")});
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == QStringLiteral("Rates are resting"); }));
    EXPECT_EQ(rows().rows.at(0).currency.id, 840);
    EXPECT_FALSE(rows().rows.at(0).exchangeRate);  // not the old currency's rate
    // A row without a record displays a rate of 1, as in the "no record" case of the row test. The
    // field therefore looks filled in, but Confirm still refuses the row because validation looks
    // at the record and not at the displayed text.
    ASSERT_TRUE(spinUntil([&] { return cards[0]->rateField() && cards[0]->rateField()->text() == "1"; }));
    erpClick(sheet->confirmButton());
    EXPECT_EQ(toasts.lastText, QStringLiteral("Row 1: Exchange rate cannot be empty."));
    EXPECT_FALSE(out->done);

    type(cards[0]->rateField(), QStringLiteral("128.5"));
    // Typing creates a record of magnification 1, so 128.5 is stored as typed and the local amount
    // is 10 × 128.5 = 1285.
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(0).exchangeRate.has_value(); }));
    ASSERT_TRUE(tapUntil(sheet->confirmButton(), [&] { return out->done; }));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->costs.at(0).localMoney, "1285");
    EXPECT_EQ(out->value->costs.at(0).exchangeRate->rate, "128.5");
    EXPECT_EQ(lines[0].exchangeRate, callers);
}

TEST_F(ErpTransferStockExpensesTest, AnAnswerForARemovedRowOrAnOlderAskIsDropped) {
    server.addFault({.path = kExpensesRatePath, .times = 1, .hold = true});
    TransferStockExpensesBloc bloc({expensesCost(12, "1"), expensesCost(13, "2")});
    // Events address a row by its index, which shifts when an earlier row is removed. The key
    // stays with the row and shows which one is left.
    const int64_t secondKey = bloc.state().rows.at(1).key;
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(840, "USD")});
    ASSERT_TRUE(spinUntil([&] { return !requestsTo(kExpensesRatePath).empty(); }));
    bloc.add(TransferStockExpensesRemoveExpense{0});
    // Index 0 now means what used to be the second row, while the USD answer asked for the removed
    // row is still held.
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(756, "CHF")});
    ASSERT_TRUE(spinUntil([&] { return bloc.state().rows.at(0).currency.id == 756; }));
    server.releaseHeld();
    // Waiting until no handler runs makes sure the late USD answer has been processed. Without
    // this the checks below could pass before it had a chance to do harm.
    ASSERT_TRUE(spinUntil([&] { return *bloc.runningHandlers() == 0; }));
    ASSERT_EQ(bloc.state().rows.size(), 1u);
    EXPECT_EQ(bloc.state().rows.at(0).key, secondKey);
    // Had the late answer been applied by index, this row would have received a USD rate meant for
    // the removed row.
    EXPECT_EQ(bloc.state().rows.at(0).currency.id, 756);
    EXPECT_EQ(bloc.state().rows.at(0).amount, "2");

    // two asks for one row: the later one counts, whichever answers last
    server.addFault({.path = kExpensesRatePath, .times = 1, .query = {{"currencyId", "840"}}, .hold = true});
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(840, "USD")});
    // The count covers the whole test: USD for the removed row, CHF, and now USD again.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kExpensesRatePath).size() == 3u; }));
    // The company currency needs no fetch, so this later choice is settled while the older request
    // is still held. The USD answer released next must not replace its rate of 1.
    bloc.add(TransferStockExpensesSelectCurrency{0, expensesCurrency(kExpensesLocalId, "KES")});
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return *bloc.runningHandlers() == 0; }));
    EXPECT_EQ(bloc.state().rows.at(0).currency.id, kExpensesLocalId);
    EXPECT_EQ(bloc.state().rows.at(0).exchangeRate->rate, "1");
    bloc.close();
}

TEST_F(ErpTransferStockExpensesTest, CancelLeavesTheCallersLinesAsTheyWere) {
    const std::vector<CostVO> lines{
        expensesCost(12, "10", expensesCurrency(840, "USD"), expensesRate("1300", 10))};
    const std::vector<CostVO> before = lines;
    const auto out = openExpenses(lines);
    auto cards = cardsWhen(1);
    ASSERT_TRUE(spinUntil([&] { return cards[0]->rateField() && cards[0]->rateField()->text() == "130"; }));
    type(cards[0]->rateField(), QStringLiteral("99"));
    type(cards[0]->amountField(), QStringLiteral("11"));
    // The record has a magnification of 10, so typing 99 stores 990. The wait proves that the edit
    // really reached the bloc before it is thrown away.
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(0).exchangeRate->rate == "990"; }));
    erpClick(sheet->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    EXPECT_FALSE(out->value);
    EXPECT_EQ(lines, before);
}

TEST_F(ErpTransferStockExpensesTest, WithOneCurrencyTheRateRowsHideAndTheLinesStillCarryThem) {
    // Set before opening, so that the cards are built with the flag already off.
    setMultiCurrency(0);
    const auto out =
        openExpenses({expensesCost(12, "10", expensesCurrency(840, "USD"), expensesRate("1300", 10))});
    auto cards = cardsWhen(1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->currencySelector(), nullptr);
    EXPECT_EQ(cards[0]->rateField(), nullptr);
    EXPECT_EQ(cards[0]->rateText(), nullptr);
    EXPECT_EQ(cards[0]->localAmountText(), nullptr);
    // The type's name is part of the result checked at the end, so Confirm has to wait until the
    // name has arrived.
    ASSERT_TRUE(spinUntil([&] { return rows().rows.at(0).name == "Freight"; }));
    erpClick(sheet->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    // The hidden rate still counts: 1300 per 10 is 130, and 10 × 130 = 1300.
    EXPECT_EQ(out->value->costs.at(0).localMoney, "1300");
    EXPECT_EQ(out->value->costs.at(0).exchangeRate, expensesRate("1300", 10));
    EXPECT_EQ(std::get<std::string>(out->value->costs.at(0).expValue), "Freight");
}

TEST_F(ErpTransferStockExpensesTest, InputsRefuseWhatBreaksTheirRules) {
    struct Case {
        const char* name;
        int decimalDigits;
        bool rate;
        const char* typed;
        const char* kept;
    };
    // The rules work key by key: a refused character is dropped and the next one is tried against
    // what is already there. So "-1a2" leaves 12, and "12.5" without decimals leaves 125 because
    // only the point is lost. The 9-character limit includes the point, hence 1234567.8. The rate
    // field has no such limit and keeps 19 characters.
    const Case cases[] = {
        {"at most 9 characters", 2, false, "1234567.891", "1234567.8"},
        {"2 decimals", 2, false, "1.234", "1.23"},
        {"9 integer digits", 2, false, "1234567890", "123456789"},
        {"no letters or signs", 2, false, "-1a2", "12"},
        {"digits only without decimals", 0, false, "12.5", "125"},
        {"the rate: 9 digits on each side, no length limit", 2, true, "123456789.1234567891",
         "123456789.123456789"},
        {"the rate: 10 integer digits refused", 2, true, "1234567890", "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case before the sheet opens, so that the amount field gets that case's
        // number of decimals.
        config_module::Config::setSymbol(expensesSymbol(c.decimalDigits));
        // The line is in a foreign currency so that the card has an editable rate field, and its
        // amount is empty.
        const auto out =
            openExpenses({expensesCost(12, "", expensesCurrency(840, "USD"), expensesRate("1", 1))});
        auto cards = cardsWhen(1);
        ASSERT_EQ(cards.size(), 1u);
        core_module::PavuInputField* field = c.rate ? cards[0]->rateField() : cards[0]->amountField();
        ASSERT_NE(field, nullptr);
        // The rate field starts out showing 1, which would otherwise count as the first digit of
        // what is typed next.
        type(field, QString());
        field->textBox()->setFocus();
        QTest::keyClicks(field->textBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(field->textBox()->text(), QString::fromLatin1(c.kept));
        erpClick(sheet->cancelButton());
        ASSERT_TRUE(spinUntil([&] { return out->done; }));
    }
}

// Shows stored cost lines in the read-only list sheet and reads back the texts of its tiles. open
// passes the parameters and waits for the widget, stored builds one cost line, and textsOf
// collects what a tile displays. The result task is dropped because these tests look only at the
// sheet itself.
class ErpTransferStockExpenseListTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        config_module::Config::setSymbol(expensesSymbol());
    }
    void TearDown() override {
        ErpServedSheetTest::TearDown();
        config_module::Config::setSymbol({});
    }
    // Returns null if the sheet does not appear in time. The returned pointer is a plain one, so
    // after closing the sheet use the list member, which turns null on deletion.
    TransferStockExpenseListBottomSheet* open(TransferStockExpenseListBottomSheet::Params params) {
        auto showing = TransferStockExpenseListBottomSheet::show(std::move(params));
        (void)showing;
        spinUntil(
            [&] { return (list = window.findChild<TransferStockExpenseListBottomSheet*>()) != nullptr; });
        return list;
    }
    // The foreign amount is always 10. A missing currency id does not equal the local id, so such
    // a line is labelled USD and shows a rate like a foreign one.
    static TransferStockOrderDetailCost stored(std::optional<int64_t> exp,
                                               std::optional<std::string> localMoney,
                                               std::optional<int64_t> currencyId = std::nullopt,
                                               std::optional<std::string> rate = std::nullopt,
                                               std::optional<int64_t> magnifyNum = std::nullopt) {
        TransferStockOrderDetailCost cost;
        cost.exp = exp;
        cost.money = "10";
        cost.localMoney = std::move(localMoney);
        cost.foreignCurrencyId = currencyId;
        cost.foreignCurrencyCode = currencyId == kExpensesLocalId ? "KES" : "USD";
        cost.exchangeRate = std::move(rate);
        cost.magnifyNum = magnifyNum;
        return cost;
    }
    // The tests rely on the order of the labels in a tile: name first, then the foreign amount
    // with its rate, then the local amount.
    static QStringList textsOf(QWidget* tile) {
        QStringList texts;
        for (auto* text : tile->findChildren<core_module::TextView*>()) texts << text->text();
        return texts;
    }

    QPointer<TransferStockExpenseListBottomSheet> list;
};

TEST_F(ErpTransferStockExpenseListTest, TheTotalTheNamesAndTheRateOfEachLine) {
    auto* sheet =
        open({.costs = {stored(12, "1000.123456789123", kExpensesLocalId),
                        stored(16, std::nullopt, 840, "130000", 1000), stored(12, "0.5", 840, "1", 3),
                        stored(std::nullopt, "2", std::nullopt, "2", 0)},
              .currencyLabel = QStringLiteral("KSh")});
    ASSERT_NE(sheet, nullptr);
    // A line without a local amount adds nothing: 1000.123456789123 + 0.5 + 2 = 1002.623456789123.
    // Only the displayed text is cut to two decimals.
    EXPECT_EQ(sheet->computedTotal(), "1002.623456789123");  // exact, not rounded
    EXPECT_EQ(sheet->totalText()->text(), "KSh 1,002.62");
    EXPECT_EQ(sheet->countText()->text(), "4 Items");
    ASSERT_EQ(sheet->tiles().size(), 4u);
    EXPECT_EQ(textsOf(sheet->tiles()[0]).at(0), "--");  // until the names come
    ASSERT_TRUE(spinUntil([&] { return textsOf(sheet->tiles().at(0)).at(0) == "Freight"; }));
    const auto asked = requestsTo(kExpensesTypePath);
    ASSERT_EQ(asked.size(), 1u);
    // One request covers all lines. The ids are sent as they come, so 12 appears twice and the
    // line without a type is sent as 0.
    EXPECT_EQ(json::parse(asked[0].body),
              json::parse(R"({"page":1,"size":100,"query":"","ids":[12,16,12,0]})"));
    EXPECT_EQ(textsOf(sheet->tiles()[0]), (QStringList{"Freight", "KES10.00", "KSh1,000.12"}));
    // 130000 per 1000 shows as 130, and the missing local amount shows as 0.00. The line in the
    // company currency above has no rate part at all.
    EXPECT_EQ(textsOf(sheet->tiles()[1]), (QStringList{"Storage", "USD10.00 · Rate 130", "KSh0.00"}));
    EXPECT_EQ(textsOf(sheet->tiles()[2]),
              (QStringList{"Freight", "USD10.00 · Rate 0.333333333333333333", "KSh0.50"}));
    // With magnification 0 the list shows the stored rate 2 unchanged. The line has no type, so
    // its dashes stay even after the names have arrived.
    EXPECT_EQ(textsOf(sheet->tiles()[3]), (QStringList{"--", "USD10.00 · Rate 2", "KSh2.00"}));
    erpClick(buttonNamed(QStringLiteral("Close")));
}

TEST_F(ErpTransferStockExpenseListTest, AGivenTotalShowsAsItIsAndAFailureToastsWithDashes) {
    refuse(kExpensesTypePath, "Types are resting");
    auto* sheet = open({.costs = {stored(12, "5")}, .currencyLabel = QStringLiteral("KES"), .total = "7.5"});
    ASSERT_NE(sheet, nullptr);
    // The given total of 7.5 takes precedence over the sum of the lines, which would be 5.
    EXPECT_EQ(sheet->totalText()->text(), "KES 7.50");
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == QStringLiteral("Types are resting"); }));
    EXPECT_EQ(textsOf(sheet->tiles().at(0)).at(0), "--");
    // A failed lookup is not repeated: the dashes stay and there is still just one request.
    EXPECT_EQ(requestsTo(kExpensesTypePath).size(), 1u);
    erpClick(buttonNamed(QStringLiteral("Close")));
    // The old sheet must be gone before the next one opens, because open looks the sheet up by
    // type and could otherwise return the one just closed.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !list;
    }));

    // no lines: a total of 0, no tiles, and the names asked for all the same
    server.clearFaults();
    // Clearing the record makes the count of one below refer to the second sheet alone.
    server.clearRequests();
    sheet = open({.costs = {}, .currencyLabel = QStringLiteral("KSh")});
    EXPECT_EQ(sheet->totalText()->text(), "KSh 0.00");
    EXPECT_EQ(sheet->countText()->text(), "0 Items");
    EXPECT_TRUE(sheet->tiles().empty());
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kExpensesTypePath).size() == 1u; }));
    EXPECT_EQ(json::parse(requestsTo(kExpensesTypePath)[0].body),
              json::parse(R"({"page":1,"size":100,"query":"","ids":[]})"));
    erpClick(buttonNamed(QStringLiteral("Close")));
}

}  // namespace
}  // namespace erp_module::test
