// The serial number editor: the commit rule, the chips field driven with key events offscreen, the
// page's counts, scan and results, its route, and the ship page opening it for a serial line.
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_ship_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_chip.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_edit_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_page.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Each row gives commitSerialText the raw text and the list already held. On appended, serials is
// the whole new list with the old ones in front; the other two outcomes give back an empty list,
// so a caller must read outcome before it takes serials. For "X\nY\nX\nW" over {"W"}, X and Y are
// added, the second X and the listed W are skipped, and the result is W, X, Y.
TEST(TransferSerialCommit, SplitsOnLineEndsTabsAndRunsOfCommasAndSemicolonsAndTakesEachSerialOnce) {
    using Outcome = SerialCommit::Outcome;
    struct Case {
        const char* what;
        QString pending;
        QStringList current;
        Outcome outcome;
        QStringList serials;
    };
    const Case cases[] = {
        {"CR LF, lone CR, lone LF and tab",
         "K1\r\nK2\rK3\nK4\tK5",
         {},
         Outcome::appended,
         {"K1", "K2", "K3", "K4", "K5"}},
        {"runs of comma, semicolon and their fullwidth forms",
         QStringLiteral("A,;b\uFF0C\uFF1B;c,,d"),
         {},
         Outcome::appended,
         {"A", "b", "c", "d"}},
        {"a space does not split; pieces are trimmed", "  A B  , C ", {}, Outcome::appended, {"A B", "C"}},
        {"empty pieces dropped", "\n\n,X,\t,", {"W"}, Outcome::appended, {"W", "X"}},
        {"duplicates within the input and against the list once",
         "X\nY\nX\nW",
         {"W"},
         Outcome::appended,
         {"W", "X", "Y"}},
        {"the comparison is exact", "w", {"W"}, Outcome::appended, {"W", "w"}},
        {"delimiters only", QStringLiteral(",;\uFF0C \t\n"), {"W"}, Outcome::nothingToCommit, {}},
        {"duplicates only", "W\nW", {"W"}, Outcome::duplicatesOnly, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto commit = commitSerialText(c.pending, c.current);
        EXPECT_EQ(commit.outcome, c.outcome);
        EXPECT_EQ(commit.serials, c.serials);
    }
}

// The fraction is cut off before the subtraction, not rounded: 12.9999 counts as 12, less 2
// serials leaves 10, and 0.9 counts as 0. With 5 serials against 3 the difference of -2 is shown
// as 0.
TEST(TransferSerialCommit, PendingCountIsTheWholeQuantityLessTheSerialsNeverBelowZero) {
    struct Case {
        const char* quantity;
        qsizetype serials;
        int64_t pending;
    };
    const Case cases[] = {{"3", 1, 2},   {"2.5", 1, 1},      {"3", 5, 0},
                          {"0.9", 0, 0}, {"12.9999", 2, 10}, {"0", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(serialPendingCount(core_module::QuantityElement::from(c.quantity), c.serials), c.pending);
    }
    // the tooltip shows serials of 16 characters or more
    EXPECT_TRUE(serialChipToolTip(QString(15, u'7')).isEmpty());
    EXPECT_EQ(serialChipToolTip(QString(16, u'7')), QString(16, u'7'));
}

// Each character as a key of its own, so non-Latin ones type too.
void typeSerialKeys(QWidget* widget, const QString& text) {
    // The key code is left unknown and just the text carries the character, so the field has to
    // work from the text. Enter, Tab and Backspace go through keyClick with their real codes
    // instead.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Puts the panel and a plain line edit in the host window, so that focus can really move between
// two widgets. Every list the panel reports lands in changes, which lets a test check both what
// was reported and how many times.
class ErpTransferSerialFieldTest : public ErpSheetHostTest {
protected:
    // Returns void because ASSERT_TRUE needs that. It waits for the focus and for the caret behind
    // the last chip, since the keys sent later act at the caret: a Backspace from another position
    // would take a different serial or none.
    void open(QStringList serials) {
        changes.clear();
        panel = new TransferStockSerialNumbersPanel(
            {.serials = serials,
             .onChanged = [this](QStringList list) { changes.push_back(list); },
             .onScanTap = {}});
        window.layout()->addWidget(panel);
        window.layout()->addWidget(other = new QLineEdit);
        field()->setFocus();
        ASSERT_TRUE(spinUntil([&] { return field()->hasFocus() && caretAtEnd(); }));
    }
    void TearDown() override {
        delete panel;
        delete other;
        ErpSheetHostTest::TearDown();
    }
    TransferStockSerialNumbersField* field() const { return panel->field(); }
    // characterCount() includes the closing paragraph separator, so the last caret position is one
    // less. Two chips and no input count 3 and the end is position 2; an empty field counts 1 and
    // the end is 0.
    bool caretAtEnd() const {
        const auto cursor = field()->textCursor();
        return !cursor.hasSelection() && cursor.position() == field()->document()->characterCount() - 1;
    }
    // The text reads one placeholder per serial, then the pending input.
    void expectShown(const QStringList& serials, const QString& pending) {
        EXPECT_EQ(field()->serials(), serials);
        EXPECT_EQ(field()->pendingText(), pending);
        EXPECT_EQ(field()->toPlainText(), QString(serials.size(), QChar(kSerialPlaceholder)) + pending);
    }

    QPointer<TransferStockSerialNumbersPanel> panel;
    QPointer<QLineEdit> other;
    std::vector<QStringList> changes;
};

TEST_F(ErpTransferSerialFieldTest, EnterCommitsTypedPiecesAndKeepsTheFocus) {
    open({});
    typeSerialKeys(field(), QStringLiteral("A, b\uFF1Bc"));
    QTest::keyClick(field(), Qt::Key_Return);
    expectShown({"A", "b", "c"}, "");
    // Three pieces committed by one Enter are reported once, with the finished list, not once per
    // piece.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back(), QStringList({"A", "b", "c"}));
    EXPECT_TRUE(field()->hasFocus());
    // one serial with an inner space
    typeSerialKeys(field(), "A B");
    QTest::keyClick(field(), Qt::Key_Enter);
    expectShown({"A", "b", "c", "A B"}, "");
    // delimiters only: nothing changes and they stay
    typeSerialKeys(field(), ",;,");
    QTest::keyClick(field(), Qt::Key_Return);
    expectShown({"A", "b", "c", "A B"}, ",;,");
    // Still the two reports of the earlier commits: an Enter that finds nothing to commit keeps
    // the text and stays silent.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ErpTransferSerialFieldTest, DuplicatesOnlyClearTheFieldAndAPastedListCommitsAtOnce) {
    open({"W"});
    typeSerialKeys(field(), "W");
    QTest::keyClick(field(), Qt::Key_Return);
    expectShown({"W"}, "");
    EXPECT_TRUE(changes.empty());
    // a pasted list of lines commits as the line feed arrives
    QApplication::clipboard()->setText("X\nY\nX");
    field()->paste();
    ASSERT_TRUE(spinUntil([&] { return field()->serials().size() == 3; }));
    // The pasted text does not end in a line feed, yet its last piece is taken as well: the second
    // X is a duplicate and vanishes instead of staying behind as pending input.
    expectShown({"W", "X", "Y"}, "");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(field()->hasFocus());
}

TEST_F(ErpTransferSerialFieldTest, LosingTheFocusCommitsWithoutTakingItBack) {
    open({"W"});
    typeSerialKeys(field(), "Z");
    // Z is followed by no delimiter or Enter, so the focus loss alone must commit it. The check on
    // other below fails if the commit grabs the focus back.
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return field()->serials().size() == 2; }));
    expectShown({"W", "Z"}, "");
    EXPECT_TRUE(other->hasFocus());
    // Tab moves the focus too, it types no tab
    field()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field()->hasFocus(); }));
    typeSerialKeys(field(), "V");
    // A tab character is itself a delimiter, so a field that typed it could also end up with three
    // serials. The focus check at the end tells the two cases apart.
    QTest::keyClick(field(), Qt::Key_Tab);
    ASSERT_TRUE(spinUntil([&] { return field()->serials().size() == 3; }));
    EXPECT_FALSE(field()->hasFocus());
}

TEST_F(ErpTransferSerialFieldTest, BackspaceRemovesTheChipBeforeTheCaretOrATypedCharacter) {
    open({"S1", "S2", "S3"});
    QTest::keyClick(field(), Qt::Key_Backspace);
    expectShown({"S1", "S2"}, "");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back(), QStringList({"S1", "S2"}));
    typeSerialKeys(field(), "QR");
    QTest::keyClick(field(), Qt::Key_Backspace);
    expectShown({"S1", "S2"}, "Q");
    EXPECT_EQ(changes.size(), 1u);
    // a key repeat is edited by the field, and the placeholder it deletes still takes its serial
    QTest::keyClick(field(), Qt::Key_Backspace);
    expectShown({"S1", "S2"}, "");
    // The last argument marks the press as an auto-repeat, which keyClick does not offer.
    // sendEvent delivers it at once and does not take ownership, so the event can live on the
    // stack.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(field(), &repeat);
    expectShown({"S1"}, "");
    EXPECT_EQ(changes.back(), QStringList({"S1"}));
}

TEST_F(ErpTransferSerialFieldTest, RemovingChipsKeepsThePendingInputAndASelectionRemovesItsSerials) {
    open({"S1", "S2", "S3"});
    typeSerialKeys(field(), "Q");
    // the middle chip's remove icon
    auto* remove = field()->removeControl(1);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->accessibleName(), "Delete S2");
    erpClick(remove);
    expectShown({"S1", "S3"}, "Q");
    EXPECT_EQ(changes.back(), QStringList({"S1", "S3"}));
    ASSERT_TRUE(spinUntil([&] { return field()->removeControl(2) == nullptr; }));
    // an edit that deletes a placeholder (an input method's delete) removes its serial
    QTextCursor cursor(field()->document());
    cursor.setPosition(1);
    cursor.deletePreviousChar();
    expectShown({"S3"}, "Q");
    EXPECT_EQ(changes.back(), QStringList({"S3"}));

    // a selection over chips and typed text, typed over: the serials go, the typed text is pending
    field()->syncSerials({"A", "B", "C", "D"});
    expectShown({"A", "B", "C", "D"}, "Q");
    QTextCursor selection = field()->textCursor();
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    field()->setTextCursor(selection);
    typeSerialKeys(field(), "x");
    // The x was typed where B and C stood, but it is moved behind the last chip and joins Q, so
    // the placeholders stay in one unbroken run at the front.
    expectShown({"A", "D"}, "Qx");
    // deleted at once
    selection.setPosition(0);
    selection.setPosition(2, QTextCursor::KeepAnchor);
    field()->setTextCursor(selection);
    QTest::keyClick(field(), Qt::Key_Delete);
    expectShown({}, "Qx");
    EXPECT_EQ(changes.back(), QStringList());
}

TEST_F(ErpTransferSerialFieldTest, TextTypedAmongTheChipsJoinsThePendingInputAndATapPutsTheCaretAtTheEnd) {
    open({"S1", "S2"});
    QTextCursor cursor = field()->textCursor();
    cursor.setPosition(1);
    field()->setTextCursor(cursor);
    // The k goes in at position 1, between the two placeholders. Left there it would split the
    // chips from each other, so it must end up behind S2.
    typeSerialKeys(field(), "k");
    expectShown({"S1", "S2"}, "k");
    cursor = field()->textCursor();
    cursor.setPosition(0);
    field()->setTextCursor(cursor);
    QTest::mouseClick(field()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(field()->viewport()->width() - 4, 4));
    ASSERT_TRUE(spinUntil([&] { return caretAtEnd(); }));
    // a long serial's chip shows it whole as a tooltip
    field()->syncSerials({"S1", QString(20, u'9')});
    EXPECT_EQ(field()->toolTipAt(field()->chipRect(1).center().toPoint()), QString(20, u'9'));
    EXPECT_TRUE(field()->toolTipAt(field()->chipRect(0).center().toPoint()).isEmpty());
}

TEST_F(ErpTransferSerialFieldTest, ScannedSerialsReachTheFieldBehindTheChipsBeforeThePendingInput) {
    open({"S1"});
    typeSerialKeys(field(), "P");
    // rebuild takes the complete list, not the additions, and leaves the typed P alone. The field
    // has to place the two new chips between S1 and P.
    panel->rebuild({"S1", "S2", "S3"});
    expectShown({"S1", "S2", "S3"}, "P");
    // the same list again changes nothing
    panel->rebuild({"S1", "S2", "S3"});
    expectShown({"S1", "S2", "S3"}, "P");
}

// The page widget is built by hand and shown in the window while its route is pushed on the
// navigator separately. The page's confirm must then end that route, and its result is what the
// tests read.
class ErpTransferSerialEditPageTest : public ErpSheetHostTest {
protected:
    void TearDown() override {
        delete page;
        ErpSheetHostTest::TearDown();
    }
    SkuItem lineOf(const char* quantity) {
        SkuItem item;
        item.skuId = 8803;
        item.goodsName = "Phone X";
        item.unitName = "pc";
        item.attributeValue = "Black";
        item.quantity = core_module::QuantityElement::from(quantity);
        return item;
    }
    // The page over its own route, as the ship page pushes it; answers the route's result.
    QCoro::Task<std::optional<QVariant>> open(QStringList serials, const char* quantity = "3") {
        TransferStockSerialEditRouteArgs args;
        args.item = lineOf(quantity);
        args.warehouseName = "Central Warehouse";
        args.serials = serials;
        // The push comes first, so the editor's route is on top when the page acts. The task
        // finishes once the route is popped; the caller has to keep it until then and await it
        // after the confirm or the pop.
        auto pushed = navigator->push(transferStockSerialEditRoute(args));
        page = new TransferStockSerialEditPage(args.item, args.warehouseName, args.serials);
        window.layout()->addWidget(page);
        return pushed;
    }
    TransferStockSerialNumbersField* field() const { return page->panel()->field(); }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    QPointer<TransferStockSerialEditPage> page;
};

TEST_F(ErpTransferSerialEditPageTest, OpensWithItsChipsInOrderAndCountsAgainstTheQuantity) {
    auto result = open({"S1", "S2"}, "3");
    EXPECT_EQ(field()->serials(), QStringList({"S1", "S2"}));
    EXPECT_EQ(field()->pendingText(), "");
    EXPECT_EQ(page->countLine(), "QTY 2");
    EXPECT_EQ(page->pendingLine(), "Pending Qty 1");
    field()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field()->hasFocus(); }));
    typeSerialKeys(field(), "S3");
    // The first line feed ends the typed S3 and the second ends S4, so both are committed by one
    // insertion.
    field()->insertPlainText("\nS4\n");  // as the accessibility interface inserts text
    ASSERT_TRUE(spinUntil([&] { return page->serials().size() == 4; }));
    EXPECT_EQ(page->countLine(), "QTY 4");
    // Four serials against a quantity of 3: the count may pass the quantity, and the pending
    // figure stops at 0 rather than at -1.
    EXPECT_EQ(page->pendingLine(), "Pending Qty 0");
    field()->insertPlainText(QStringLiteral("IMEI-358000120004567-LONG-SERIAL-TEXT\n"));
    ASSERT_TRUE(spinUntil([&] { return page->serials().size() == 5; }));
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(page->grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_transfer_serial_edit.png").string())));
    erpClick(page->confirmButton());
    const auto confirmed = pavu_test::await(std::move(result));
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(confirmed->toStringList(),
              QStringList({"S1", "S2", "S3", "S4", QStringLiteral("IMEI-358000120004567-LONG-SERIAL-TEXT")}));
}

TEST_F(ErpTransferSerialEditPageTest, ConfirmTakesTheTypedSerialAsEnterWould) {
    auto result = open({"S1"});
    field()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field()->hasFocus(); }));
    typeSerialKeys(field(), "Z");
    erpClick(page->confirmButton());
    const auto confirmed = pavu_test::await(std::move(result));
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(confirmed->toStringList(), QStringList({"S1", "Z"}));
}

TEST_F(ErpTransferSerialEditPageTest, DelimitersOnlyAddNothingOnConfirmAndAnEmptyListIsAResult) {
    auto result = open({});
    EXPECT_EQ(field()->serials(), QStringList());
    EXPECT_EQ(page->pendingLine(), "Pending Qty 3");
    field()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field()->hasFocus(); }));
    typeSerialKeys(field(), ";,");
    page->confirm();
    const auto confirmed = pavu_test::await(std::move(result));
    ASSERT_TRUE(confirmed.has_value());
    // The result holds a value whose list is empty. Going back gives no value at all, and a caller
    // must keep the two apart.
    EXPECT_EQ(confirmed->toStringList(), QStringList());
}

TEST_F(ErpTransferSerialEditPageTest, BackReturnsNothing) {
    auto result = open({"S1"});
    root->pop();
    EXPECT_FALSE(pavu_test::await(std::move(result)).has_value());
}

TEST_F(ErpTransferSerialEditPageTest, ScanAppendsTheSerialsNotListedInTheirOrder) {
    auto result = open({"S1"});
    field()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field()->hasFocus(); }));
    typeSerialKeys(field(), "P");
    erpClick(page->panel()->scanButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockSerialScanRouteName); }));
    // Here the test plays the scanner and pops its route with a list. S1 is already on the page
    // and is skipped; S3 and S2 follow in the order they were scanned, so the list is S1, S3, S2,
    // and the typed P is not committed by the trip.
    root->pop(QVariant::fromValue(QStringList({"S3", "S1", "S2"})));
    ASSERT_TRUE(spinUntil([&] { return page->serials().size() == 3; }));
    EXPECT_EQ(page->serials(), QStringList({"S1", "S3", "S2"}));
    EXPECT_EQ(field()->serials(), page->serials());
    EXPECT_EQ(field()->pendingText(), "P");
    EXPECT_EQ(page->countLine(), "QTY 3");
    // no result changes nothing
    erpClick(page->panel()->scanButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockSerialScanRouteName); }));
    root->pop();
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockSerialEditRouteName); }));
    EXPECT_EQ(page->serials().size(), 3);
    root->pop();
    EXPECT_FALSE(pavu_test::await(std::move(result)).has_value());
}

TEST_F(ErpTransferSerialEditPageTest, TheRouteArgumentsPrintTheirTextAndBuildThePage) {
    TransferStockSerialEditRouteArgs args;
    args.item = lineOf("2");
    args.warehouseName = "Central Warehouse";
    args.serials = {"S1", "S2"};
    EXPECT_EQ(
        args.toString(),
        "TransferStockSerialEditRouteArgs{item: SkuItem(8803), warehouseName: Central Warehouse, serials: "
        "S1,S2, key: null}");
    const auto& pages = erpRoutePages();
    const auto builder = pages.find(QString::fromLatin1(kTransferStockSerialEditRouteName));
    ASSERT_NE(builder, pages.end());
    std::unique_ptr<QWidget> built(builder->second(transferStockSerialEditRoute(args)));
    auto* edit = qobject_cast<TransferStockSerialEditPage*>(built.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->serials(), QStringList({"S1", "S2"}));
}

class ErpTransferShipSerialsTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        users->codes = {"transfer_ship", "transfer_receive"};
    }
    void TearDown() override {
        delete page;
        ErpServedSheetTest::TearDown();
    }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    QPointer<TransferStockShipPage> page;
};

TEST_F(ErpTransferShipSerialsTest, TheSerialLineOpensTheEditorAndTakesBackItsSerials) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto read = pavu_test::await(transfersOrderInfo(*api, 6614));
    ASSERT_TRUE(read.isRight());
    const auto order = read.right().value_or(TransferStockOrderDetailEntity{});
    page = new TransferStockShipPage(order, false);
    window.layout()->addWidget(page);
    const auto& cards = page->productCards();
    ASSERT_EQ(cards.size(), 4u);
    ASSERT_TRUE(spinUntil([&] { return page->showsState(page->bloc()->state()); }));
    ASSERT_NE(cards[2]->serialButton(), nullptr);
    // A copy, not a reference, because the state changes when the serials come back and the line's
    // id is read once more after that.
    const auto line = page->bloc()->state().items.at(2);
    erpClick(cards[2]->serialButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockSerialEditRouteName); }));
    const auto args = core_module::routeArgs<TransferStockSerialEditRouteArgs>(*root->top()->page(), false);
    ASSERT_TRUE(args);
    // A line without a specification id is passed to the editor as SKU 0.
    EXPECT_EQ(args->item.skuId, line.goodSpecificsInfoId.isSet() ? *line.goodSpecificsInfoId : 0);
    EXPECT_EQ(args->warehouseName, QString::fromStdString(order.form->outWarehouseName.value_or("")));
    // The served order already carries two serials on this line, so the editor must open with
    // them.
    EXPECT_EQ(args->serials.size(), 2);

    // The list that comes back replaces the line's two serials instead of joining them, which is
    // why the label reads 3 and not 5.
    root->pop(QVariant::fromValue(QStringList({"SN-7", "SN-8", "SN-9"})));
    ASSERT_TRUE(spinUntil([&] { return cards[2]->serialLabel() == "SN (3)"; }));
    EXPECT_EQ(page->bloc()->state().itemSerials.at(*line.id),
              (std::vector<std::string>{"SN-7", "SN-8", "SN-9"}));
    // back from the editor changes nothing
    erpClick(cards[2]->serialButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockSerialEditRouteName); }));
    EXPECT_EQ(core_module::routeArgs<TransferStockSerialEditRouteArgs>(*root->top()->page(), false)->serials,
              QStringList({"SN-7", "SN-8", "SN-9"}));
    root->pop();
    ASSERT_TRUE(spinUntil([&] { return topRoute() != QLatin1String(kTransferStockSerialEditRouteName); }));
    // Had the missing result been read as an empty list, the three serials would be lost here.
    EXPECT_EQ(cards[2]->serialLabel(), "SN (3)");
}

}  // namespace
}  // namespace erp_module::test
