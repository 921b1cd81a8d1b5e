/*
 * Checks two payment amount cells: which characters the field accepts, when the owner's new amount
 * replaces the text, and what focusing, editing and closing report. Tests build a cell with
 * cellParams, whose callbacks write into a Reports record, and then send keys to its field or call
 * update. The cells differ on purpose-relevant points: PesapalTerminalAmountCell takes the owner's
 * amount even while focused and reports only edits, while PaymentEditAmountDeskCell keeps a
 * focused text and also reports caret moves and the owner's replacement.
 */
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/pesapal_terminal_amount_cell.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/ui/button/button_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace pos_module;

namespace {

// The ids 21 and 2 are what Reports stores, so they tell which payment a callback was given.
const service_module::OpenStorePayment kTerminal{
    .id = 21, .name = "Terminal", .paymentType = 1, .platformId = 20, .platformName = "Pesapal"};
const service_module::OpenStorePayment kCash{.id = 2, .name = "Cash"};

// The cells' callbacks hold a reference to this record, so tests declare it before the window and
// it outlives the cell.
struct Reports {
    std::vector<qint64> selected;
    std::vector<qint64> closed;
    std::vector<std::pair<qint64, QString>> amounts;
};

// One template serves both cells because their Params share these field names. The cell type must
// be named at the call, as it cannot be deduced.
template <class Cell>
typename Cell::Params cellParams(const service_module::OpenStorePayment& payment, const QString& amount,
                                 Reports& r) {
    return {
        .payment = payment,
        .amount = amount,
        .onSelect = [&r](const service_module::OpenStorePayment& p) { r.selected.push_back(p.id); },
        .onClose = [&r](const service_module::OpenStorePayment& p) { r.closed.push_back(p.id); },
        .onAmountChanged = [&r](const auto& pair) { r.amounts.emplace_back(pair.first.id, pair.second); }};
}

}  // namespace

TEST(PesapalTerminalAmountCell, InputRulesFollowTheCurrency) {
    struct Case {
        int decimals;
        const char* typed;
        const char* text;
    };
    // With two decimals "12.345" stops at "12.34". From "-1234567890" the sign and the last 0 are
    // refused, which leaves nine digits.
    const Case cases[] = {
        {0, "12.5", "125"},               // "." refused
        {2, "12.345", "12.34"},           // a third decimal refused
        {2, "-1234567890", "123456789"},  // no sign, a tenth integer digit refused
        {0, "1234567890", "123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto symbol = pos_module::testing::kenyanShillings();
        symbol.decimalDigits = c.decimals;
        // Set before the cell is built and declared before the window, so these decimals hold for
        // the cell's whole life.
        pos_module::testing::ScopedSymbol scoped(symbol);
        Reports r;
        QWidget window;
        auto* cell =
            new PesapalTerminalAmountCell(cellParams<PesapalTerminalAmountCell>(kTerminal, "", r), &window);
        window.show();
        QApplication::setActiveWindow(&window);
        cell->amountController()->setFocus();
        // Keys arrive one by one, so a refused character is skipped and the ones after it are
        // still tried: "12.5" without decimals becomes "125".
        QTest::keyClicks(cell->amountController(), c.typed);
        EXPECT_EQ(cell->amountController()->text(), c.text);
        ASSERT_FALSE(r.amounts.empty());
        // The owner gets the accepted text, without the refused characters.
        EXPECT_EQ(r.amounts.back(), std::make_pair(qint64{21}, QString(c.text)));
    }
}

TEST(PesapalTerminalAmountCell, OwnerAmountReplacesAtOnceAndOnlyEditsAreReported) {
    pos_module::testing::ScopedSymbol scoped(pos_module::testing::kenyanShillings());
    Reports r;
    QWidget window;
    auto* cell =
        new PesapalTerminalAmountCell(cellParams<PesapalTerminalAmountCell>(kTerminal, "10", r), &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 80);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(cell->amountController()->text(), "10");
    EXPECT_EQ(cell->borderWidth(), 0.5);
    cell->amountController()->setFocus();
    // Focusing the field is enough to report the payment as selected.
    EXPECT_EQ(r.selected, std::vector<qint64>{21});
    QTest::keyClick(cell->amountController(), Qt::Key_Home);  // a caret move alone: nothing
    EXPECT_TRUE(r.amounts.empty());
    auto params = cellParams<PesapalTerminalAmountCell>(kTerminal, "250.5", r);
    // The record only stored the id; the selected look reaches the cell through its params, as the
    // thicker, coloured border checked below.
    params.isSelected = true;
    cell->update(params);  // focused, still replaced
    EXPECT_EQ(cell->amountController()->text(), "250.5");
    // The caret sits behind the five characters of "250.5", so the next key appends and gives
    // "250.51".
    EXPECT_EQ(cell->amountController()->cursorPosition(), 5);
    EXPECT_TRUE(r.amounts.empty());  // set by the cell: not reported
    EXPECT_EQ(cell->borderWidth(), 1.0);
    EXPECT_EQ(cell->borderColor(), QColor::fromRgba(0xFF008F1Au));
    QTest::keyClicks(cell->amountController(), "1");
    EXPECT_EQ(r.amounts.back().second, "250.51");
    // the owner's amount equal to the text, or unchanged: the text stays with its caret
    cell->amountController()->setCursorPosition(2);
    // Writing the same text again would move the caret from 2 to the end, in the middle of the
    // user's editing.
    cell->update(cellParams<PesapalTerminalAmountCell>(kTerminal, "250.51", r));
    EXPECT_EQ(cell->amountController()->cursorPosition(), 2);
    // The tap goes straight to the button's gesture detector. The static_cast is not checked at
    // run time and relies on closeButton being a ButtonBox.
    static_cast<core_module::detail::ButtonBox*>(cell->closeButton())->gestureDetector()->tap();
    EXPECT_EQ(r.closed, std::vector<qint64>{21});
}

TEST(PaymentEditAmountDeskCell, CaretMovesReportAgainAndAFocusedFieldKeepsItsText) {
    pos_module::testing::ScopedSymbol scoped(pos_module::testing::kenyanShillings());
    Reports r;
    QWidget window;
    auto* cell =
        new PaymentEditAmountDeskCell(cellParams<PaymentEditAmountDeskCell>(kCash, "10", r), &window);
    // A second field, needed later to take the focus away from the cell.
    auto* other = new QLineEdit(&window);
    other->move(0, 80);
    window.show();
    QApplication::setActiveWindow(&window);
    cell->textController()->setFocus();
    EXPECT_EQ(r.selected, std::vector<qint64>{2});
    // Drops what building and focusing the cell may have reported, so the count below belongs to
    // the Home key alone.
    r.amounts.clear();
    QTest::keyClick(cell->textController(), Qt::Key_Home);
    ASSERT_EQ(r.amounts.size(), 1u);  // the unchanged text once more
    EXPECT_EQ(r.amounts.back(), std::make_pair(qint64{2}, QString("10")));
    // While the field has focus the owner's "70" is not shown, so it cannot overwrite what the
    // user is typing.
    cell->update(cellParams<PaymentEditAmountDeskCell>(kCash, "70", r));
    EXPECT_EQ(cell->textController()->text(), "10");
    // Without focus the next update may replace the text.
    other->setFocus();
    cell->update(cellParams<PaymentEditAmountDeskCell>(kCash, "80", r));
    EXPECT_EQ(cell->textController()->text(), "80");
    EXPECT_EQ(r.amounts.back(), std::make_pair(qint64{2}, QString("80")));  // reported back once
    static_cast<core_module::detail::ButtonBox*>(cell->closeButton())->gestureDetector()->tap();
    EXPECT_EQ(r.closed, std::vector<qint64>{2});
}
