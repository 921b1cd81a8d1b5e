// The refund payment screens offscreen: the desktop and the narrow layout over one bloc, the
// refund display controls, the amount input page and the guard against a second Confirm.
#include "pos_module/test/refund_pay_fixture.h"
#include "tests/support/design_system_audit.h"

#include "pos_module/src/screen/refund/amount_input/input_refund_amount_page.h"
#include "pos_module/src/screen/refund/pay/refund_pay_page.h"
#include "pos_module/src/screen/refund/pay/refund_payment_desk_layout.h"
#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"
#include "pos_module/src/screen/refund/view/default_payment_view.h"
#include "pos_module/src/screen/refund/view/mto_refund_prepared_quantity_text.h"
#include "pos_module/src/screen/refund/view/pos_payment_summary_section.h"
#include "pos_module/src/screen/refund/view/refund_points_card.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"
#include "pos_module/src/ui/expansion_controller.h"

#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module::refund_pay_test {
namespace {

// Calls the detector's tap directly instead of sending mouse events, so it does not depend on
// position or visibility. The widget may be the detector or contain it; the first one found inside
// is used. A failed ASSERT leaves only this helper, and the test goes on.
void refundTap(QWidget* widget) {
    ASSERT_TRUE(widget);
    auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    if (!tap) tap = widget->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(tap);
    tap->tap();
}

class RefundPayScreenTest : public RefundPayFixture {
protected:
    // The overlay goes while the window still exists, and the window goes before the base closes
    // the blocs, because the layout inside it works on a reference to one of them. The flag host
    // is static, so it has to be reset or it would reach the next test.
    void TearDown() override {
        core_module::ToastUtils::dismissLoading();
        window.reset();
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());
        RefundPayFixture::TearDown();
    }

    // The desktop layout over a started bloc in a shown window; the events it sends are recorded and
    // passed on to the bloc.
    RefundPaymentDeskLayout& openDesk(data_module::RefundPaymentParameter param = refundParam()) {
        storeSeedPayments();
        RefundPayBloc& bloc = startRefund(std::move(param));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        desk = new RefundPaymentDeskLayout(bloc,
                                           {.send =
                                                [this, &bloc](RefundPayEvent event) {
                                                    // The event is copied into the record before it is
                                                    // moved on; the other order would record an event
                                                    // that has been emptied.
                                                    sent.push_back(event);
                                                    bloc.add(std::move(event));
                                                },
                                            .pop = [this] { ++pops; }},
                                           window.get());
        desk->resize(window->size());
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(spinPastQueued());
        return *desk;
    }
    // Runs one action and then lets the queued events finish, so the state and the rebuilt widgets
    // can be read on the next line.
    void act(const std::function<void()>& action) {
        action();
        EXPECT_TRUE(spinPastQueued());
    }
    // The page that picks its layout by the window's width, over the seed's payment methods.
    RefundPayPage* openPage() {
        // The methods are stored before the page is made, because the page starts its own bloc,
        // which reads them. That bloc is not in refundBlocs, and its start-up is not awaited here:
        // callers poll page->bloc().
        storeSeedPayments();
        window = std::make_unique<QWidget>();
        auto* page = new RefundPayPage(refundParam(), refundOptions(), window.get());
        window->resize(1280, 800);
        page->resize(window->size());
        window->show();
        return page;
    }
    int checkoutsSent() const {
        int count = 0;
        for (const auto& event : sent) count += std::holds_alternative<RefundPayCheckout>(event);
        return count;
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, so the pointer is dead once the window is reset, until
    // openDesk() sets it again.
    RefundPaymentDeskLayout* desk = nullptr;
    std::vector<RefundPayEvent> sent;
    int pops = 0;
};

// 150 points worth 15.00 go back, which turns the refund of 100 into 85 in money.
data_module::OrderDetailForm refundPointsForm() {
    data_module::OrderDetailForm form;
    form.pointDeductPoints = 150;
    form.pointDeductAmount = "15.00";
    return form;
}

// ---- desktop layout ----

TEST_F(RefundPayScreenTest, WithoutLinesTheDeskShowsTheRedNoticeAndThePointsCardWhenPointsGoBack) {
    struct Case {
        const char* name;
        data_module::OrderDetailForm form;
        int widgets;
        bool points;
    };
    // The notice always comes first while there are no lines; the points card is the second widget
    // and appears only when points go back.
    const Case cases[] = {{"no points", {}, 1, false}, {"points given back", refundPointsForm(), 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefundPaymentDeskLayout& layout = openDesk(refundParam({refundLine(1, "50", "2", "2")}, c.form));
        ASSERT_TRUE(layout.selectMethodNotice());
        EXPECT_EQ(layout.paymentAreaWidgets().size(), c.widgets);
        EXPECT_EQ(layout.paymentAreaWidgets().first(), layout.selectMethodNotice());
        EXPECT_EQ(layout.pointsCard() != nullptr, c.points);
        EXPECT_EQ(layout.actualRefundRow(), nullptr);
        // Without a line there is nothing to confirm, so the button is off and the pad tile stays
        // closed.
        EXPECT_FALSE(layout.confirmEnabled());
        EXPECT_FALSE(layout.keyboardController()->isExpanded());
        // The layout must be gone before its bloc is closed, and before the next row opens another
        // window.
        window.reset();
        refundBlocs.back()->close();
    }
}

TEST_F(RefundPayScreenTest, ThePadTileOpensWithTheFirstLineAndClosesWithTheLast) {
    RefundPaymentDeskLayout& layout = openDesk();
    ASSERT_EQ(layout.methodCells().size(), 1u);  // the store's only offline method that is switched on
    // The tap selects the method with nothing entered yet, so its line starts at the whole 100.
    act([&] { refundTap(layout.methodCells()[0]->methodRow()); });  // Cash
    EXPECT_TRUE(layout.keyboardController()->isExpanded());
    EXPECT_TRUE(layout.confirmEnabled());
    EXPECT_EQ(layout.selectMethodNotice(), nullptr);
    ASSERT_TRUE(layout.amountCell(1));
    EXPECT_EQ(layout.amountCell(1)->textController()->text(), "100");
    ASSERT_TRUE(layout.actualRefundRow());
    // Method 3 has no cell to tap because it is not offered, so the event goes straight to the
    // bloc. Cash already covers the 100, which leaves 0 for the new line.
    act([&] { refundBlocs.back()->add(RefundSelectPayment{refundMethod(3)}); });
    ASSERT_TRUE(layout.amountCell(3));
    EXPECT_EQ(layout.amountCell(3)->textController()->text(), "0");

    // The key with the empty text is the backspace.
    act([&] { refundTap(layout.numberPad()->key(QString())); });  // the card's line is current: 0 stays 0
    act([&] { refundTap(layout.amountCell(3)->closeButton()); });
    // The card's line is gone but cash remains, so the tile must stay open. It follows whether
    // there are lines at all, not whether the current one was removed.
    EXPECT_TRUE(layout.keyboardController()->isExpanded());
    act([&] { refundTap(layout.amountCell(1)->closeButton()); });
    EXPECT_FALSE(layout.keyboardController()->isExpanded());
    EXPECT_TRUE(layout.selectMethodNotice());
    // the cashier may open the tile by hand; the next state closes it again
    layout.keyboardController()->expand();
    // This event has nothing to do with the lines. Any new state makes the layout set the tile
    // again from the number of lines, which is none here.
    act([&] { refundBlocs.back()->add(RefundPayNetworkDidChanged{false}); });
    EXPECT_FALSE(layout.keyboardController()->isExpanded());
}

TEST_F(RefundPayScreenTest, TheOpenPadAndItsConfirmFitAWindowOf1280By720) {
    RefundPaymentDeskLayout& layout = openDesk();
    // openDesk() builds the window 800 high; the smaller size is set before the pad opens, so the
    // pad unfolds into the tighter space.
    window->resize(1280, 720);
    desk->resize(window->size());
    act([&] { refundTap(layout.methodCells()[0]->methodRow()); });  // Cash opens the pad
    ASSERT_TRUE(layout.keyboardController()->isExpanded());
    QWidget* confirm = layout.numberPad()->confirmButton();
    ASSERT_TRUE(confirm);
    // Computed anew on each poll, since the button moves while the pad slides. Its rectangle is
    // mapped into the window's coordinates so that it can be compared with the window's own.
    const auto inWindow = [&] { return QRect(confirm->mapTo(window.get(), QPoint(0, 0)), confirm->size()); };
    // the pad slides up: its end is where it stays
    EXPECT_TRUE(spinUntil([&] { return confirm->isVisible() && window->rect().contains(inWindow()); }))
        << inWindow().y() << "+" << inWindow().height();
    const auto out = pavu_test::binaryDir() / "refund_payment_desk_1280x720.png";
    ASSERT_TRUE(window->grab().save(QString::fromStdString(out.string())));
}

TEST_F(RefundPayScreenTest, OverPaymentMakesConfirmGreyAndInert) {
    RefundPaymentDeskLayout& layout = openDesk();
    act([&] { refundTap(layout.methodCells()[0]->methodRow()); });
    // The key adds 10 to the current line: 100 + 10 = 110, which is more than the 100 that may go
    // back.
    act([&] { refundTap(layout.numberPad()->key(QStringLiteral("+10"))); });  // 110 of 100
    EXPECT_EQ(refundBlocs.back()->state().payments[0].second, "110");
    EXPECT_FALSE(layout.confirmEnabled());
    // Both ways to confirm are tried, the layout's own method and the key on the pad, since a grey
    // look alone would not stop either of them.
    act([&] { layout.confirm(); });
    if (auto* key = layout.numberPad()->confirmButton())
        act([&] {
            if (auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(key)) tap->tap();
        });
    // No checkout event left the layout at all, so it was the layout that held it back and not the
    // bloc.
    EXPECT_EQ(checkoutsSent(), 0);
    EXPECT_EQ(requestsTo(kRefundServerTimePath), 0);
    // The backspace removes the last digit, 110 becomes 11, and an amount below the refund is
    // allowed.
    act([&] { refundTap(layout.numberPad()->key(QString())); });  // 11: less is accepted
    EXPECT_TRUE(layout.confirmEnabled());
    act([&] { refundTap(layout.backChip()); });
    EXPECT_EQ(pops, 1);
}

TEST_F(RefundPayScreenTest, ADeskScreenshotWithTwoLinesAndRefundedPoints) {
    data_module::RefundPaymentParameter param =
        refundParam({refundLine(1, "50", "2", "2")}, refundPointsForm());
    // The sale was paid in two parts, 50 + 35 = 85, which is exactly what remains of 100 after the
    // 15 for the points.
    param.orderDetail.settlementList = std::vector<data_module::OrderDetailSettlementList>(2);
    auto& sale = *param.orderDetail.settlementList;
    sale[0].paymentType = 1;
    sale[0].paymentTypeDesc = "Cash";
    sale[0].isDefault = 1;
    sale[0].paymentValue = "1";
    sale[0].amount = "50";
    sale[1].paymentType = 1;
    sale[1].paymentTypeDesc = "Cash";
    sale[1].amount = "35";
    RefundPaymentDeskLayout& layout = openDesk(param);
    // the sale goes back the way it was paid: its payments are the first line
    ASSERT_EQ(refundBlocs.back()->state().payments.size(), 1u);
    auto card = refundMethod(3, 2);
    card.name = QStringLiteral("Card");
    // The existing line is set to 50 first, so that with 35 on the card both lines add up to the
    // 85 to be refunded. The method is taken from the state, which makes this an edit and not a
    // new line.
    act([&] { refundBlocs.back()->add(RefundPayment{refundBlocs.back()->state().payments[0].first, "50"}); });
    act([&] { refundBlocs.back()->add(RefundPayment{card, "35"}); });
    ASSERT_TRUE(layout.defaultPaymentView());
    ASSERT_TRUE(layout.pointsCard());
    const auto widgets = layout.paymentAreaWidgets();
    // Stops before the indexes below could run past the end. The order is fixed: the original
    // payment, the points, the actual refund, then the lines in the order they were made.
    ASSERT_GE(widgets.size(), 5);
    EXPECT_EQ(widgets[0], layout.defaultPaymentView());
    EXPECT_EQ(widgets[1], layout.pointsCard());
    EXPECT_EQ(widgets[2], layout.actualRefundRow());
    EXPECT_EQ(widgets[3], layout.amountCell(1));
    EXPECT_EQ(widgets[4], layout.amountCell(3));
    // The new cell needs a pass of the layout before it has a height; grabbed earlier, the picture
    // could lack it.
    ASSERT_TRUE(
        spinUntil([&] { return layout.amountCell(3)->isVisible() && layout.amountCell(3)->height() > 0; }));
    const auto out = pavu_test::binaryDir() / "refund_payment_desk_layout.png";
    ASSERT_TRUE(window->grab().save(QString::fromStdString(out.string())));
}

// ---- refund display controls ----

TEST_F(RefundPayScreenTest, TheOriginalPaymentGridFollowsTheNumberOfEntries) {
    // A null amount leaves the field absent, which differs from "0". A default entry needs both
    // its mark and its paymentValue set.
    auto entry = [](int64_t type, const char* amount, bool isDefault = false) {
        data_module::OrderDetailSettlementList e;
        e.paymentType = type;
        e.paymentTypeDesc = "type " + std::to_string(type);
        if (amount) e.amount = amount;
        if (isDefault) {
            e.isDefault = 1;
            e.paymentValue = "1";
        }
        return e;
    };
    using Entries = std::vector<data_module::OrderDetailSettlementList>;
    struct Case {
        const char* name;
        Entries entries;
        std::optional<std::string> change;
        DefaultPaymentView::Grid grid;
        std::size_t tilesShown;
        std::vector<std::string> amounts;
        // each shown tile's amount as the refund amount beside it reads: the currency's decimals
        std::vector<QString> shown;
    };
    // Entries of one type are added into one tile: 1 + 3 = 4, and 2 + 4.005 = 6.005 is rounded to
    // 6.01. The change comes off the default method alone, 100 - 30 = 70, and may take it below
    // zero, 10 - 25.5 = -15.5, with the minus sign before the currency. With seven types there are
    // seven amounts but only six tiles.
    const std::vector<Case> cases = {
        {"no entries: a title over an empty grid", {}, std::nullopt, {0, 0}, 0, {}, {}},
        {"two entries",
         {entry(1, "10"), entry(2, "20")},
         std::nullopt,
         {2, 1},
         2,
         {"10", "20"},
         {"KSh10.00", "KSh20.00"}},
        {"four entries of four types",
         {entry(1, "1"), entry(2, "2"), entry(3, "3"), entry(4, "4")},
         std::nullopt,
         {3, 2},
         4,
         {"1", "2", "3", "4"},
         {"KSh1.00", "KSh2.00", "KSh3.00", "KSh4.00"}},
        {"four entries of two types reserve room",
         {entry(1, "1"), entry(2, "2"), entry(1, "3"), entry(2, "4.005")},
         std::nullopt,
         {3, 2},
         2,
         {"4", "6.01"},
         {"KSh4.00", "KSh6.01"}},
        {"seven types show the first six",
         {entry(1, "1"), entry(2, "1"), entry(3, "1"), entry(4, "1"), entry(5, "1"), entry(6, "1"),
          entry(7, "1")},
         std::nullopt,
         {3, 2},
         6,
         {"1", "1", "1", "1", "1", "1", "1"},
         std::vector<QString>(6, QStringLiteral("KSh1.00"))},
        {"the default method less the change",
         {entry(1, "100", true), entry(2, "20")},
         "30",
         {2, 1},
         2,
         {"70", "20"},
         {"KSh70.00", "KSh20.00"}},
        {"a cash sale paid in whole, grouped with its decimals",
         {entry(1, "1880.00", true), entry(2, "535.00")},
         "0",
         {2, 1},
         2,
         {"1880", "535"},
         {"KSh1,880.00", "KSh535.00"}},
        {"a change above the paid amount goes negative",
         {entry(1, "10", true)},
         "25.5",
         {1, 1},
         1,
         {"-15.5"},
         {"-KSh15.50"}},
        {"an absent amount counts as 0", {entry(1, nullptr)}, std::nullopt, {1, 1}, 1, {"0"}, {"KSh0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultPaymentView::Params params{.entries = c.entries, .changeAmount = c.change};
        // The grid is chosen by the number of entries and not of tiles, so four entries of two
        // types get the same grid as four of four types.
        EXPECT_EQ(DefaultPaymentView::gridOf(c.entries.size()), c.grid);
        std::vector<std::string> amounts;
        // tilesOf() is checked apart from the widgets, because it returns all the sums, including
        // those the view has no room to show.
        for (const auto& tile : DefaultPaymentView::tilesOf(params)) amounts.push_back(tile.amount);
        EXPECT_EQ(amounts, c.amounts);
        DefaultPaymentView view(params);
        EXPECT_EQ(view.tileWidgets().size(), c.tilesShown);
        // A row is 70 high with gaps of 8 between rows: one row gives 70, two give 2 x 70 + 8 =
        // 148. No rows must be treated apart, as the formula alone would give -8.
        EXPECT_EQ(view.grid()->height(), c.grid.rows == 0 ? 0 : c.grid.rows * 70 + (c.grid.rows - 1) * 8);
        std::vector<QString> shown;
        for (QWidget* tile : view.tileWidgets()) {
            const auto texts = tile->findChildren<core_module::TextView*>();
            // The second text is read by its position, so the test first makes sure there are
            // exactly two.
            ASSERT_EQ(texts.size(), 2) << "its title and its amount";
            shown.push_back(texts[1]->text());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(RefundPayScreenTest, TheSmallControlsShowWhatTheyAreGiven) {
    const auto s = pos_module::PosTexts::current();
    RefundPointsCard card(
        {.earnedPointsRefunded = 30, .redeemedPointsRefunded = 150, .redeemedPointsAmount = "15"});
    EXPECT_EQ(card.earnedText(), "30 " + s.pts());
    EXPECT_EQ(card.redeemedText(), "(150 " + s.pts() + ") KSh15.00");
    // Default parameters carry no points in either direction, and then the card is not shown.
    EXPECT_FALSE(RefundPointsCard::isShown({}));

    // the line amounts as entered, the total filled to the currency
    EXPECT_EQ(PosPaymentSummarySection::lineAmountText("12.5"), "KSh12.5");
    std::vector<qint64> deleted;
    PosPaymentSummarySection empty({});
    // A section without payments hides itself, so its owner need not check for lines.
    EXPECT_TRUE(empty.isHidden());
    PosPaymentSummarySection summary(
        {.payments = {{refundMethod(1), "12.5"}, {refundMethod(3), "7"}},
         .onDelete = [&](const service_module::OpenStorePayment& m) { deleted.push_back(m.id); },
         .actualRefundAmount = "19.5"});
    ASSERT_EQ(summary.deleteButtons().size(), 2u);
    // The delete buttons follow the order of the payments, so the second one must report method 3
    // and leave method 1 alone.
    refundTap(summary.deleteButtons()[1]);
    EXPECT_EQ(deleted, std::vector<qint64>{3});

    struct Case {
        const char* name;
        std::optional<const char*> method;
        std::optional<const char*> prepared;
        QString text;
    };
    // The note needs both an exact "MADE_TO_ORDER" and a prepared quantity. If either is missing,
    // the text is empty and not a label without a number.
    const Case cases[] = {
        {"made to order and prepared", "MADE_TO_ORDER", "1.5", s.prepared() + ": 1.5"},
        {"made to order, nothing answered", "MADE_TO_ORDER", std::nullopt, QString()},
        {"lower case is not made to order", "made_to_order", "1", QString()},
        {"no production method", std::nullopt, "1", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = refundLine(1, "50", "2", "2");
        if (c.method) line.productionMethod = *c.method;
        if (c.prepared) line.preparedQuantity = core_module::QuantityElement::from(*c.prepared);
        MtoRefundPreparedQuantityText note(line, Qt::AlignRight);
        EXPECT_EQ(note.text(), c.text);
    }
}

// ---- the amount input page ----

TEST_F(RefundPayScreenTest, TheAmountPageStartsAtWhatIsLeftAndConfirmsTheShortestForm) {
    const auto cash = refundMethod(1);
    const auto card = refundMethod(3);
    struct Case {
        const char* name;
        std::vector<std::pair<service_module::OpenStorePayment, std::string>> payments;
        // Null and "" mean different things here: with null the start amount is confirmed
        // untouched, with "" the field is emptied first and then confirmed.
        const char* typed;  // null: as it starts
        const char* start;
        const char* confirmed;
    };
    // The start is the total less the lines of the other methods: 100 - 30 = 70, with the tapped
    // method's own 50 left out. 100 - 120 would be negative and starts at 0. A character the field
    // refuses is dropped and the rest stays, so "12.345" leaves 12.34 and the tenth digit of
    // "1234567890" is lost.
    const Case cases[] = {
        {"nothing paid yet", {}, nullptr, "100", "100"},
        {"the tapped method's own line does not count", {{card, "30"}, {cash, "50"}}, nullptr, "70", "70"},
        {"the others cover the refund", {{card, "100"}}, nullptr, "0", "0"},
        {"trailing zeros go", {}, "12.50", "100", "12.5"},
        {"a trailing point goes", {}, "12.", "100", "12"},
        {"an empty field confirms 0", {{card, "120"}}, "", "0", "0"},
        {"a third decimal is refused", {}, "12.345", "100", "12.34"},
        {"a tenth integer digit is refused", {}, "1234567890", "100", "123456789"},
        {"signs and letters are dropped", {}, "-5a", "100", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<service_module::OpenStorePayment, std::string>> confirmed;
        int popped = 0;
        InputRefundAmountPage page({.payments = c.payments, .payment = cash, .totalAmount = "100"},
                                   [&](service_module::OpenStorePayment m, std::string amount) {
                                       confirmed.emplace_back(std::move(m), std::move(amount));
                                   },
                                   {.pop = [&] { ++popped; }});
        EXPECT_EQ(page.amountField()->text().toStdString(), c.start);
        if (c.typed) {
            // The field is emptied and typed into key by key, so each character meets the field's
            // input rules just as a cashier's would. Setting the text in one step would not show
            // which single key is refused.
            page.amountField()->selectAll();
            page.amountField()->del();
            QTest::keyClicks(page.amountField(), QString::fromLatin1(c.typed));
        }
        page.confirm();
        // One confirmation must report the amount once and close the page once, also when the
        // amount is 0.
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0].first.id, 1);
        EXPECT_EQ(confirmed[0].second, c.confirmed);
        EXPECT_EQ(popped, 1);
    }
}

// ---- the page: both layouts over one bloc ----

TEST_F(RefundPayScreenTest, ANarrowWindowShowsThePhoneLayoutOverTheSameBlocAndLines) {
    auto* page = openPage();
    // Resizing must not build a second bloc; this reference is compared with the page's bloc again
    // once the narrow layout is shown.
    RefundPayBloc& bloc = page->bloc();
    // the layout shows the methods after the bloc has them
    ASSERT_TRUE(spinUntil([&] {
        return bloc.state().payMethods.size() == 1u && page->deskLayout()->methodCells().size() == 1u;
    }));
    EXPECT_EQ(page->shownLayout(), page->deskLayout());
    act([&] { refundTap(page->deskLayout()->methodCells()[0]->methodRow()); });
    ASSERT_EQ(bloc.state().payments.size(), 1u);

    // Only the page is made narrower, not the window around it; the layout is chosen after the
    // resize has been handled, so it is polled.
    page->resize(420, 800);
    ASSERT_TRUE(spinUntil([&] { return page->shownLayout() == page->mobileLayout(); }));
    RefundPaymentMobileLayout& mobile = *page->mobileLayout();
    ASSERT_TRUE(mobile.summarySection());
    // The line tapped on the desktop layout shows up here without being entered again, since both
    // layouts read the same state.
    EXPECT_EQ(mobile.summarySection()->deleteButtons().size(), 1u);
    ASSERT_TRUE(mobile.checkoutButton());
    EXPECT_EQ(&page->bloc(), &bloc);

    // a tapped method opens the amount page; its confirmation becomes a line
    std::optional<InputRefundAmountRouteArgs> opened;
    // A second narrow layout over the same bloc, whose callback keeps the arguments instead of
    // opening the amount page. The test can then answer in that page's place.
    RefundPaymentMobileLayout tapped(
        bloc, {.openAmountInput = [&](InputRefundAmountRouteArgs args) { opened.emplace(std::move(args)); }});
    ASSERT_EQ(tapped.paymentSection()->cells().size(), 1u);
    act([&] { refundTap(tapped.paymentSection()->cells()[0]->methodRow()); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->param.totalAmount, "100");
    // The existing lines are handed over, including the tapped method's own 100. The amount page
    // needs them to work out what is left.
    EXPECT_EQ(opened->param.payments.size(), 1u);
    // The confirmation names a method that already has a line, so 130 replaces the 100 and the
    // number of lines stays at one.
    act([&] { opened->onConfirm(opened->param.payment, "130"); });
    ASSERT_EQ(bloc.state().payments.size(), 1u);
    EXPECT_EQ(bloc.state().payments[0].second, "130");
    ASSERT_TRUE(mobile.checkoutButton());
    // grey, yet tappable: the bloc decides, and sends nothing while an amount is over
    EXPECT_TRUE(bloc.state().blocksCheckout());
    EXPECT_TRUE(mobile.checkoutButton()->isActionable());
    act([&] { refundTap(mobile.checkoutButton()); });
    EXPECT_FALSE(bloc.isCheckingOut());
    // No request for the server time means the checkout ended before its first step, although the
    // tap did reach the bloc.
    EXPECT_EQ(requestsTo(kRefundServerTimePath), 0);

    page->resize(1280, 800);
    ASSERT_TRUE(spinUntil([&] { return page->shownLayout() == page->deskLayout(); }));
    ASSERT_TRUE(page->deskLayout()->amountCell(1));
    // The desktop cell shows the amount that was entered while the narrow layout was up, so
    // returning to it must not bring back the old 100.
    EXPECT_EQ(page->deskLayout()->amountCell(1)->textController()->text(), "130");
}

TEST_F(RefundPayScreenTest, TappingTheOverlayAwayAndConfirmingAgainSendsOneSave) {
    storeSeedPayments();
    // without the server's time the save runs under an overlay that a tap closes
    server.addFault({.path = kRefundServerTimePath, .status = 500});
    // The held save keeps the checkout running for as long as the test needs to close the overlay
    // and tap again.
    server.addFault({.path = kRefundSavePath, .hold = true});
    window = std::make_unique<QWidget>();
    RefundPayBlocOptions options = refundOptions();
    // The fixture's recorders draw nothing. With the two callbacks empty, the bloc shows the
    // application's real overlay, which a mouse click can hit.
    options.showLoading = {};
    options.dismissLoading = {};
    auto* page = new RefundPayPage(refundParam(), options, window.get());
    window->resize(1280, 800);
    page->resize(window->size());
    window->show();
    QApplication::setActiveWindow(window.get());
    RefundPayBloc& bloc = page->bloc();
    RefundPaymentDeskLayout& layout = *page->deskLayout();
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().payMethods.size() == 1u && layout.methodCells().size() == 1u; }));
    act([&] { refundTap(layout.methodCells()[0]->methodRow()); });
    ASSERT_TRUE(layout.confirmEnabled());
    act([&] { refundTap(layout.numberPad()->confirmButton()); });
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    ASSERT_TRUE(core_module::ToastUtils::isLoadingShown());
    core_module::DialogRoute* overlay = nullptr;
    // The first overlay was already dismissed when the time read failed and may still be a child
    // of the window, so the one not yet popped is picked.
    for (auto* shown : window->findChildren<core_module::DialogRoute*>(QStringLiteral("pavuLoading")))
        if (!shown->isPopped()) overlay = shown;
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(spinPastQueued());
    // A real mouse click this time, two pixels inside the overlay's corner, because closing by a
    // tap is the overlay's own behaviour.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 2, overlay->height() - 2));
    ASSERT_FALSE(core_module::ToastUtils::isLoadingShown());
    // With the overlay gone the button can be reached again while the save is still open. Only the
    // bloc's own guard stands between this tap and a second refund.
    act([&] { refundTap(layout.numberPad()->confirmButton()); });
    // Closing the overlay does not end the checkout; the save is still waiting for its answer.
    EXPECT_TRUE(bloc.isCheckingOut());
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !results.empty(); }));
    // A second checkout that had slipped in would get its chance to run here, before the requests
    // are counted.
    EXPECT_TRUE(spinPastQueued());
    EXPECT_EQ(requestsTo(kRefundSavePath), 1);
    EXPECT_EQ(results.size(), 1u);
}

// The refund's payment, wide and narrow with a line, in the theme the root view gives the application.
TEST_F(RefundPayScreenTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    // Holds the theme for the length of the test, and is created before the page so that the
    // widgets are built under it.
    const pavu_test::ApplicationThemeScope theme;
    auto* page = openPage();
    RefundPayBloc& bloc = page->bloc();
    ASSERT_TRUE(spinUntil([&] {
        return bloc.state().payMethods.size() == 1u && page->deskLayout()->methodCells().size() == 1u;
    }));
    // A line is added first, so the audit also covers the amount cell and the open pad, which are
    // absent on an empty page.
    act([&] { refundTap(page->deskLayout()->methodCells()[0]->methodRow()); });
    ASSERT_EQ(bloc.state().payments.size(), 1u);
    // The report is a text of findings, so comparing it with an empty one prints what was found
    // when the test fails.
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "the desktop layout";
    page->resize(420, 800);
    ASSERT_TRUE(spinUntil([&] { return page->shownLayout() == page->mobileLayout(); }));
    ASSERT_TRUE(spinPastQueued());
    // The audit starts at the page here and not at the window, since the page alone was resized to
    // the narrow width.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the narrow layout";
}

// The narrow refund amount page in the theme the root view gives the application.
TEST_F(RefundPayScreenTest, TheAmountPageDrawsInTheThemeFontWithAFramedAmount) {
    const pavu_test::ApplicationThemeScope theme;
    // The callbacks do nothing, as this test only looks at the page and never confirms. With no
    // other payments given, the field starts at the full 100.
    InputRefundAmountPage page({.payment = refundMethod(1), .totalAmount = "100"},
                               [](service_module::OpenStorePayment, std::string) {}, {.pop = [] {}});
    page.resize(390, 844);
    page.show();
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(page), "");
}

}  // namespace
}  // namespace pos_module::refund_pay_test
