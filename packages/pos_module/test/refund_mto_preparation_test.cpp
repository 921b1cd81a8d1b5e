// The made-to-order step before every refund payment: the coordinator over its edge cases, the
// preparation screen driven through its keys, the page host that finishes once, and the whole-order
// refund that leads to the refund payment page.
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_dialog.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_page.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_view.h"
#include "pos_module/src/screen/refund/mto/prepared_quantity_input.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/screen/refund/refund_whole_order.h"
#include "pos_module/src/screen/refund/view/footer_button.h"
#include "pos_module/src/screen/refund/view/status_panel.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Sets the sold and the returned quantity to the same value, so a line starts out fully refunded;
// a test that needs them apart overwrites returnNums afterwards. A null method leaves
// productionMethod unset, and prepared plays the part of an answer the line already carries.
data_module::OrderDetailInfoList mtoLine(std::optional<int64_t> id, const char* refunded,
                                         const char* method = MtoRefundPreparationCoordinator::kMadeToOrder,
                                         std::optional<const char*> prepared = std::nullopt) {
    data_module::OrderDetailInfoList line;
    line.id = id;
    line.goodsName = "dish " + std::to_string(id.value_or(0));
    line.nums = QuantityElement::from(refunded);
    line.returnNums = QuantityElement::from(refunded);
    if (method) line.productionMethod = method;
    if (prepared) line.preparedQuantity = QuantityElement::from(*prepared);
    return line;
}

// Compares as JSON text so that no answer (nullopt) stays distinct from an answer of zero ("0").
// The result keeps the order of the lines and has one entry for each.
std::vector<std::optional<std::string>> mtoPrepared(
    const std::vector<data_module::OrderDetailInfoList>& lines) {
    std::vector<std::optional<std::string>> prepared;
    for (const auto& line : lines)
        prepared.push_back(line.preparedQuantity ? std::optional<std::string>(line.preparedQuantity->toJson())
                                                 : std::nullopt);
    return prepared;
}

// Builds a draft by hand, without the coordinator and its choice of lines. No prepared quantity is
// set, so each line starts unanswered.
MtoRefundPreparationDraft mtoDraft(std::vector<std::pair<int64_t, const char*>> lines) {
    std::vector<MtoRefundPreparationLine> made;
    for (const auto& [id, refund] : lines) {
        MtoRefundPreparationLine line;
        line.lineId = id;
        line.goodsName = "dish " + std::to_string(id);
        line.refundQuantity = QuantityElement::from(refund);
        made.push_back(line);
    }
    return MtoRefundPreparationDraft(std::move(made));
}

class MtoPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Function-local static: the texts load on the first test's SetUp and are kept for the
        // later ones.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
    }
};

// ---- the coordinator ----

TEST_F(MtoPreparationTest, TheCoordinatorAsksOnlyAboutMadeToOrderLinesAndWritesConfirmedAnswers) {
    using Prepared = std::vector<std::optional<std::string>>;
    // One run of prepare: what goes in, how the dialog answers, and what must come out. Answers
    // are recorded twice at the end because the outcome's draft and the order lines can differ, as
    // they do after a cancel.
    struct Case {
        const char* name;
        std::vector<data_module::OrderDetailInfoList> lines;
        // The draft of an earlier pass. It is where carried-over answers come from; the quantity
        // stored on the order line itself does not pre-fill the dialog.
        std::optional<MtoRefundPreparationDraft> previous;
        // what the dialog does with the draft it is shown: none, closed without an answer
        std::function<std::optional<MtoRefundPreparationOutcome>(const MtoRefundPreparationDraft&)> dialog;
        bool asked;
        // Checked only when a dialog was shown, so the cases that ask nothing leave it empty. Its
        // length also tells which lines were asked: two order lines with one entry here means one
        // was left out.
        Prepared shownAnswers;  // the draft as shown, line by line
        bool confirmed;
        Prepared outcomeAnswers;  // the outcome's draft, line by line
        Prepared linesAfter;
    };
    // withPrepared returns a new draft instead of changing the one it is called on, so each result
    // has to be assigned back. The loop walks the lines of shown, which stays untouched while
    // draft is replaced.
    auto answerAll = [](const char* value) {
        return [value](const MtoRefundPreparationDraft& shown) -> std::optional<MtoRefundPreparationOutcome> {
            auto draft = shown;
            for (const auto& line : shown.lines())
                draft = draft.withPrepared(line.lineId, QuantityElement::from(value));
            return MtoRefundPreparationOutcome::confirmed(draft);
        };
    };
    // Answers just the first line and then cancels, so the test can tell the answers so far from
    // the blank draft that was shown. It needs a draft with at least one line.
    auto cancelAfter = [](const char* value) {
        return [value](const MtoRefundPreparationDraft& shown) -> std::optional<MtoRefundPreparationOutcome> {
            return MtoRefundPreparationOutcome::cancelled(
                shown.withPrepared(shown.lines().front().lineId, QuantityElement::from(value)));
        };
    };
    auto escape = [](const MtoRefundPreparationDraft&) -> std::optional<MtoRefundPreparationOutcome> {
        return std::nullopt;
    };
    MtoRefundPreparationDraft earlier = mtoDraft({{1, "2"}}).withPrepared(1, QuantityElement::from(1));
    // The Cancel case shows all three places apart: the line holds 1.5 from before, the dialog
    // still opens blank, the user answers 1 and cancels. The outcome then carries 1 while the line
    // keeps 1.5.
    const std::vector<Case> cases = {
        {"no made-to-order line: no dialog, confirmed, every answer cleared",
         {mtoLine(1, "2", "STOCK", "1"), mtoLine(2, "1", nullptr, "1")},
         std::nullopt,
         answerAll("1"),
         false,
         {},
         true,
         {},
         {std::nullopt, std::nullopt}},
        {"a made-to-order line refunded at 0 is not asked and is cleared",
         {mtoLine(1, "0", MtoRefundPreparationCoordinator::kMadeToOrder, "1"), mtoLine(2, "2")},
         std::nullopt,
         answerAll("1"),
         true,
         {std::nullopt},
         true,
         {"1"},
         {std::nullopt, "1"}},
        {"an answer carries over while the refund quantity is unchanged",
         {mtoLine(1, "2")},
         earlier,
         answerAll("2"),
         true,
         {"1"},
         true,
         {"2"},
         {"2"}},
        {"a changed refund quantity asks again",
         {mtoLine(1, "3")},
         earlier,
         answerAll("2"),
         true,
         {std::nullopt},
         true,
         {"2"},
         {"2"}},
        {"lower case is not made to order",
         {mtoLine(1, "2", "made_to_order", "1")},
         std::nullopt,
         answerAll("1"),
         false,
         {},
         true,
         {},
         {std::nullopt}},
        {"Cancel leaves the lines as they were and hands back the answers so far",
         {mtoLine(1, "2", MtoRefundPreparationCoordinator::kMadeToOrder, "1.5")},
         std::nullopt,
         cancelAfter("1"),
         true,
         {std::nullopt},
         false,
         {"1"},
         {"1.5"}},
        {"a dialog closed without an answer is cancelled with the draft as shown",
         {mtoLine(1, "2")},
         earlier,
         escape,
         true,
         {"1"},
         false,
         {"1"},
         {std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MtoRefundPreparationDraft> shown;
        auto dialog = c.dialog;
        // The callback is a coroutine lambda holding a reference to shown. Its captures live in
        // the lambda object and not in the coroutine, which works here because await finishes the
        // whole step before the full expression ends and the temporary goes away.
        auto result = await(MtoRefundPreparationCoordinator::prepare(
            c.lines, c.previous,
            [&shown, dialog](
                MtoRefundPreparationDraft draft) -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
                // Recorded before answering, so shown holds the draft exactly as the coordinator
                // handed it over.
                shown.push_back(draft);
                co_return dialog(draft);
            }));
        // An assertion and not an expectation, because right() below has a value to give only on
        // the success side.
        ASSERT_TRUE(result.isRight());
        const auto& done = result.right();
        // Compares the count and not just whether a dialog appeared, so asking twice would fail as
        // well.
        EXPECT_EQ(shown.size(), c.asked ? 1u : 0u);
        if (!shown.empty()) {
            Prepared answers;
            for (const auto& line : shown[0].lines())
                answers.push_back(line.preparedQuantity
                                      ? std::optional<std::string>(line.preparedQuantity->toJson())
                                      : std::nullopt);
            EXPECT_EQ(answers, c.shownAnswers);
        }
        EXPECT_EQ(done.outcome.isConfirmed, c.confirmed);
        Prepared outcome;
        for (const auto& line : done.outcome.draft.lines())
            outcome.push_back(line.preparedQuantity
                                  ? std::optional<std::string>(line.preparedQuantity->toJson())
                                  : std::nullopt);
        EXPECT_EQ(outcome, c.outcomeAnswers);
        EXPECT_EQ(mtoPrepared(done.lines), c.linesAfter);
    }

    // a made-to-order line without a sale line id stops the step
    auto refused = await(MtoRefundPreparationCoordinator::prepare(
        {mtoLine(std::nullopt, "1")}, std::nullopt,
        [](MtoRefundPreparationDraft) -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
            ADD_FAILURE() << "no dialog for a refused draft";
            co_return std::nullopt;
        }));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left(), "MTO refund line requires the original sale line id");
}

// Runs the coordinator with its own dialog in a real window, where the tests above pass in a
// callback. Each prepare call here leaves out the third argument for that reason.
class MtoDialogTest : public MtoPreparationTest, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        MtoPreparationTest::SetUp();
        // The height matters: the dialog test expects a height that follows from this 900.
        showRootWindow({1000, 900});
        QApplication::setActiveWindow(&window);
    }
    // The registration is static and would outlast this fixture's window, so it is removed before
    // the next test builds its own.
    void TearDown() override { core_module::DI::unregister<core_module::AppNavigator>(); }

    // Deletes widgets already marked for deletion first, since findChild would otherwise return a
    // dialog closed a moment ago. It then runs the event loop until a dialog appears and returns
    // null if none does, so callers must check the result.
    MtoRefundPreparationDialog* shownDialog() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MtoRefundPreparationDialog* dialog = nullptr;
        spinUntil([&] { return (dialog = window.findChild<MtoRefundPreparationDialog*>()) != nullptr; });
        return dialog;
    }
};

TEST_F(MtoDialogTest, TheDialogOverTheNavigatorAnswersContinueAndEscape) {
    // Continue with an answer: the lines carry it on
    auto confirming = MtoRefundPreparationCoordinator::prepare({mtoLine(7, "1")}, std::nullopt);
    MtoRefundPreparationDialog* dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->height(), 842);  // 900 less 48 is above the highest
    auto* prepared = dialog->findChild<QWidget*>(QStringLiteral("mto-prepared-7"));
    ASSERT_TRUE(prepared);
    QTest::mouseClick(prepared, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the disabled Continue went
    auto* next = dialog->findChild<FooterButton*>(QStringLiteral("mto-preparation-continue"));
    ASSERT_TRUE(next && next->isActionable());
    next->press();
    auto confirmed = await(std::move(confirming));
    ASSERT_TRUE(confirmed.isRight());
    EXPECT_TRUE(confirmed.right().outcome.isConfirmed);
    EXPECT_EQ(mtoPrepared(confirmed.right().lines), (std::vector<std::optional<std::string>>{"1"}));
    // The answer can arrive before the dialog has left the screen. Waiting here keeps the first
    // dialog from getting mixed up with the second one opened below.
    EXPECT_TRUE(spinUntil([&] { return !dialogOpen(); }));

    // Escape closes it: cancelled, with the draft as it was shown
    auto escaping = MtoRefundPreparationCoordinator::prepare({mtoLine(7, "1")}, std::nullopt);
    dialog = shownDialog();
    ASSERT_TRUE(dialog);
    // This answer is meant to be lost. Escape closes the dialog without an outcome, so the
    // coordinator falls back to the draft it had shown, where the line is still blank.
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("mto-not-prepared-7")), Qt::LeftButton);
    // The route of the first dialog may still be in the widget tree after it was popped, so popped
    // routes are skipped and the key goes to the one that is open.
    core_module::DialogRoute* route = nullptr;
    for (auto* shown : window.findChildren<core_module::DialogRoute*>())
        if (!shown->isPopped()) route = shown;
    ASSERT_TRUE(route);
    QTest::keyClick(route, Qt::Key_Escape);
    auto escaped = await(std::move(escaping));
    ASSERT_TRUE(escaped.isRight());
    EXPECT_FALSE(escaped.right().outcome.isConfirmed);
    EXPECT_FALSE(escaped.right().outcome.draft.lines()[0].preparedQuantity);
}

// ---- the screen ----

struct MtoScreen {
    // Hosts the bare view, without dialog or page, and records each callback. The lambdas hold
    // this, so an MtoScreen has to stay where it was constructed. The view is built in the body,
    // after the recording vectors exist.
    explicit MtoScreen(MtoRefundPreparationDraft draft, bool fullPage = false) {
        view = std::make_unique<MtoRefundPreparationView>(MtoRefundPreparationView::Params{
            .draft = std::move(draft),
            .fullPage = fullPage,
            .onChanged = [this](const MtoRefundPreparationDraft& d) { changed.push_back(d); },
            .onCancel = [this](const MtoRefundPreparationDraft& d) { cancelled.push_back(d); },
            .onContinue = [this](const MtoRefundPreparationDraft& d) { continued.push_back(d); }});
        view->resize(760, 842);
    }
    // Returns null when no child of that type has the name. Tests rely on this to check that a
    // control is absent, so a caller that dereferences the result must know the control is there.
    template <class W = QWidget>
    W* part(const QString& key) const {
        return view->findChild<W*>(key);
    }
    QLineEdit* input(int64_t id) const {
        return part<QLineEdit>(QStringLiteral("mto-prepared-input-%1").arg(id));
    }
    QPushButton* plus(int64_t id) const {
        return part<QPushButton>(QStringLiteral("mto-prepared-increment-%1").arg(id));
    }
    QPushButton* minus(int64_t id) const {
        return part<QPushButton>(QStringLiteral("mto-prepared-decrement-%1").arg(id));
    }
    // Fetch the button again after every change instead of keeping the pointer, as the old one may
    // have been replaced. A button that is not hidden wins over a hidden one, and a hidden one is
    // returned only if there is no other. isHidden is used because this view is never shown, which
    // makes isVisible false for all its children.
    FooterButton* next() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FooterButton* found = nullptr;
        for (auto* b : view->findChildren<FooterButton*>(QStringLiteral("mto-preparation-continue")))
            if (!b->isHidden() || !found) found = b;
        return found;
    }
    // Looks the panel up afresh each time, after pending deletions, so the title and colour read
    // are those of the current panel.
    StatusPanel* summary() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return part<StatusPanel>(QStringLiteral("mto-preparation-summary"));
    }
    QString noteOf(int64_t id) const {
        return part<core_module::TextView>(QStringLiteral("mto-prepared-note-%1").arg(id))->text();
    }
    // Replaces the whole text. The characters go in as key events, so the field's input rules
    // apply as they do for a user; setText would bypass a validator. An empty text just clears the
    // field.
    void type(int64_t id, const QString& text) const {
        input(id)->selectAll();
        input(id)->del();
        QTest::keyClicks(input(id), text);
    }

    std::unique_ptr<MtoRefundPreparationView> view;
    std::vector<MtoRefundPreparationDraft> changed, cancelled, continued;
};

// The two options depend on the quantity being exactly 1, not on it being small or whole: 0.5 and
// 2 both get the stepper. The four controls are checked together so that a line never shows both
// kinds.
TEST_F(MtoPreparationTest, ALineRefundedAtExactlyOneOffersTwoOptionsAndAnyOtherAStepper) {
    struct Case {
        const char* refund;
        bool options;
    };
    for (const auto& c : {Case{"1", true}, Case{"1.5", false}, Case{"2", false}, Case{"0.5", false}}) {
        SCOPED_TRACE(c.refund);
        MtoScreen screen(mtoDraft({{3, c.refund}}));
        EXPECT_EQ(screen.part(QStringLiteral("mto-prepared-3")) != nullptr, c.options);
        EXPECT_EQ(screen.part(QStringLiteral("mto-not-prepared-3")) != nullptr, c.options);
        EXPECT_EQ(screen.part(QStringLiteral("mto-prepared-control-3")) != nullptr, !c.options);
        EXPECT_EQ(screen.part(QStringLiteral("mto-prepared-stepper-3")) != nullptr, !c.options);
    }
    MtoScreen screen(mtoDraft({{3, "1"}}));
    const auto s = pos_module::PosTexts::current();
    EXPECT_EQ(screen.noteOf(3), s.select_option_to_continue());
    // Choosing "not prepared" is an answer of 0, not a missing answer. For a refund of 1 the note
    // reads 0 prepared and 1 not prepared, and Continue becomes available.
    QTest::mouseClick(screen.part(QStringLiteral("mto-not-prepared-3")), Qt::LeftButton);
    EXPECT_EQ(screen.noteOf(3), formatWithArgs(s.prepared_not_prepared_result(), {"0", "1"}));
    EXPECT_TRUE(screen.next()->isActionable());
}

TEST_F(MtoPreparationTest, TheStepperRefusesEditsBeyondItsShape) {
    struct Case {
        const char* start;
        const char* typed;
        const char* kept;
    };
    // These limits concern the form of the text, not its size: 123456789 is kept although the line
    // refunds only 2. The last case makes sure that a valid edit still gets through.
    const Case cases[] = {
        {"1.2345", "6", "1.2345"},        // a fifth decimal
        {"123456789", "0", "123456789"},  // a tenth integer digit
        {"", "-", ""},                    // a sign
        {"", "a1", "1"},                  // letters do not get through
        {"1", ".5", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
        MtoScreen screen(mtoDraft({{4, "2"}}));
        screen.type(4, QString::fromLatin1(c.start));
        // Typed at the end of the starting text, where type left the cursor. A refused key leaves
        // the earlier text intact, so "1.2345" followed by 6 stays "1.2345".
        QTest::keyClicks(screen.input(4), QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.input(4)->text(), QString::fromLatin1(c.kept));
    }
}

TEST_F(MtoPreparationTest, PlusAndMinusStopAtTheRefundQuantityAndAtZero) {
    // A refund below 1 is the edge case for a step of one: plus on the blank line stops at 0.5 and
    // does not reach 1, and minus from 0.5 stops at 0 and does not go negative.
    MtoScreen screen(mtoDraft({{5, "0.5"}, {6, "2"}}));
    EXPECT_FALSE(screen.minus(5)->isEnabled());  // nothing answered yet
    screen.plus(5)->click();
    EXPECT_EQ(screen.input(5)->text(), "0.5");
    EXPECT_FALSE(screen.plus(5)->isEnabled());
    screen.minus(5)->click();
    EXPECT_EQ(screen.input(5)->text(), "0");
    EXPECT_FALSE(screen.minus(5)->isEnabled());
    screen.plus(6)->click();
    screen.plus(6)->click();
    EXPECT_EQ(screen.input(6)->text(), "2");
    EXPECT_FALSE(screen.plus(6)->isEnabled());
    ASSERT_FALSE(screen.changed.empty());
    EXPECT_EQ(screen.changed.back().lines()[1].preparedQuantity, QuantityElement::from(2));
}

TEST_F(MtoPreparationTest, AnAnswerAboveTheRefundQuantityShowsTheErrorAndBlocksContinue) {
    const auto s = pos_module::PosTexts::current();
    // The rule is the same in both layouts and only the error wording differs, so the whole
    // sequence runs once for each.
    for (bool fullPage : {false, true}) {
        SCOPED_TRACE(fullPage ? "page" : "dialog");
        MtoScreen screen(mtoDraft({{8, "2"}}), fullPage);
        // An amount above the refund is accepted as text and then reported, unlike a badly formed
        // one, which cannot be typed. With 3 against a refund of 2, plus is off and minus stays on
        // as the way back.
        screen.type(8, QStringLiteral("3"));
        auto* error = screen.part<core_module::TextView>(QStringLiteral("mto-prepared-error-8"));
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->isHidden());
        EXPECT_EQ(error->text(), formatWithArgs(fullPage ? s.prepared_quantity_too_large_mobile()
                                                         : s.prepared_quantity_too_large(),
                                                {"2"}));
        EXPECT_FALSE(screen.plus(8)->isEnabled());
        EXPECT_TRUE(screen.minus(8)->isEnabled());
        EXPECT_FALSE(screen.next()->isActionable());
        EXPECT_TRUE(screen.input(8)->styleSheet().contains(QStringLiteral("#FF3B30")));

        // clearing the answer makes the line unanswered again
        screen.type(8, QString());
        EXPECT_TRUE(error->isHidden());
        EXPECT_EQ(screen.noteOf(8), s.not_prepared() + QStringLiteral(": \u2014"));
        EXPECT_FALSE(screen.changed.back().lines()[0].preparedQuantity);
        // The error is gone but Continue stays blocked, because a blank line is not an answer. Too
        // much and nothing at all block it separately.
        EXPECT_FALSE(screen.next()->isActionable());
    }
}

TEST_F(MtoPreparationTest, WithFourLinesTheHintFollowsTheThirdCardAndTheSummaryTurnsGreenWhenComplete) {
    const auto s = pos_module::PosTexts::current();
    MtoScreen screen(mtoDraft({{1, "2"}, {2, "1"}, {3, "1"}, {4, "1"}}));
    auto* hint = screen.part<core_module::TextView>(QStringLiteral("mto-preparation-list-progress"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), formatWithArgs(s.mto_items_scroll_progress(), {"3", "4"}));
    auto* column = qobject_cast<QVBoxLayout*>(screen.view->list()->widget()->layout());
    ASSERT_TRUE(column);
    // Positions are compared in the layout and not in pixels, since this view is never shown and
    // its geometry may not be settled.
    const int third = column->indexOf(screen.part(QStringLiteral("mto-line-card-3")));
    EXPECT_EQ(column->indexOf(hint), third + 1);
    EXPECT_EQ(screen.view->list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    EXPECT_EQ(screen.summary()->title(), s.applies_to_both_refund_types());
    screen.type(1, QStringLiteral("1"));
    for (int id : {2, 3})
        QTest::mouseClick(screen.part(QStringLiteral("mto-prepared-%1").arg(id)), Qt::LeftButton);
    QTest::mouseClick(screen.part(QStringLiteral("mto-not-prepared-4")), Qt::LeftButton);
    // not prepared: 1 of the first line and the whole of the fourth
    EXPECT_EQ(screen.summary()->title(), formatWithArgs(s.ingredients_for_items_returned(), {"2"}));
    EXPECT_EQ(screen.summary()->titleColor(), QColor::fromRgba(0xFF008F1Au));
    ASSERT_TRUE(screen.next()->isActionable());
    screen.next()->press();
    ASSERT_EQ(screen.continued.size(), 1u);
    EXPECT_TRUE(screen.continued[0].isComplete());
    // Cancel is still reported after Continue. The view passes on every press; finishing only once
    // is the page's job, tested further down.
    screen.part<FooterButton>(QStringLiteral("mto-preparation-cancel"))->press();
    ASSERT_EQ(screen.cancelled.size(), 1u);
}

TEST_F(MtoPreparationTest, ADialogScreenshotWithFourLinesOneAnsweredAboveItsRefundQuantity) {
    QWidget host;
    // Leaves a margin of 24 on each side once the dialog is moved to (24, 24). The height of 890
    // less 48 gives 842, the greatest height of the dialog.
    host.resize(808, 890);
    MtoRefundPreparationDialog dialog(
        mtoDraft({{1, "2"}, {2, "1"}, {3, "1.5"}, {4, "1"}}), [](MtoRefundPreparationOutcome) {}, &host);
    dialog.move(24, 24);
    host.show();
    // 3 against a refund of 2, so the picture includes the error state next to an answered line
    // and two blank ones.
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("mto-prepared-input-1")),
                     QStringLiteral("3"));
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("mto-prepared-2")), Qt::LeftButton);
    ASSERT_TRUE(spinPastQueued());
    const auto out = pavu_test::binaryDir() / "mto_refund_preparation_dialog.png";
    // The test only requires that the image can be written. Its content is not compared with
    // anything.
    ASSERT_TRUE(host.grab().save(QString::fromStdString(out.string())));
}

// ---- the page host ----

TEST_F(MtoPreparationTest, ThePageFinishesOnceWithTheFirstOutcome) {
    struct Case {
        const char* name;
        bool escapeAfter;
    };
    for (const auto& c : {Case{"Continue twice", false}, Case{"Continue, then the back key", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<MtoRefundPreparationOutcome> pops;
        MtoRefundPreparationPage page(mtoDraft({{9, "1"}}),
                                      {.pop = [&](MtoRefundPreparationOutcome o) { pops.push_back(o); }});
        page.resize(420, 800);
        page.show();
        QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("mto-prepared-9")), Qt::LeftButton);
        EXPECT_EQ(page.latestDraft().lines()[0].preparedQuantity, QuantityElement::from(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* next = page.findChild<FooterButton*>(QStringLiteral("mto-preparation-continue"));
        ASSERT_TRUE(next && next->isActionable());
        // The same pointer is pressed again below when the case asks for it. No events are
        // processed in between, so the button is not deleted under the test.
        next->press();
        if (c.escapeAfter)
            QTest::keyClick(&page, Qt::Key_Escape);
        else
            next->press();
        // Lets queued work run before counting, so that a second outcome delivered late would also
        // be caught.
        ASSERT_TRUE(spinPastQueued());
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_TRUE(pops[0].isConfirmed);
        EXPECT_TRUE(page.isClosing());
    }
    // the back key alone: cancelled with the latest draft
    std::vector<MtoRefundPreparationOutcome> pops;
    MtoRefundPreparationPage page(mtoDraft({{9, "2"}}),
                                  {.pop = [&](MtoRefundPreparationOutcome o) { pops.push_back(o); }});
    page.show();
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("mto-prepared-input-9")), QStringLiteral("1"));
    // Unlike Escape in the dialog, which gives back the draft as first shown, the page hands over
    // what was typed so far: 1 out of a refund of 2.
    QTest::keyClick(&page, Qt::Key_Escape);
    ASSERT_TRUE(spinPastQueued());
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_FALSE(pops[0].isConfirmed);
    EXPECT_EQ(pops[0].draft.lines()[0].preparedQuantity, QuantityElement::from(1));
}

// ---- the whole-order refund ----

TEST_F(MtoPreparationTest, TheWholeOrderRefundOpensThePaymentPageWithEveryLineAtItsSoldQuantity) {
    // The returned quantities start out different from the sold ones, 0 of 3 and 1 of 1.5, so the
    // test can see that a whole-order refund replaces them. Both lines are STOCK and are not asked
    // about.
    auto sale = [] {
        data_module::OrderDetailEntity detail;
        detail.form = data_module::OrderDetailForm{};
        detail.form->id = 60512;
        auto first = mtoLine(1, "3", "STOCK");
        first.returnNums = QuantityElement::from(0);
        auto second = mtoLine(2, "1.5", "STOCK");
        second.returnNums = QuantityElement::from(1);
        detail.infoList = std::vector<data_module::OrderDetailInfoList>{first, second};
        return detail;
    };
    using namespace std::chrono;
    // One minute before midnight in local time, so a shift to another time zone or a rounding up
    // would change the refund date expected below.
    const data_module::LocalDateTime now{local_days{year{2024} / 3 / 5} + hours{23} + minutes{59}};
    struct Case {
        const char* name;
        std::optional<data_module::OrderDetailEntity> detail;
        std::optional<int64_t> refundType;
        bool cancel;
        bool pushed;
        // Read only when a page was pushed; the cases that open nothing put 0 here.
        int64_t type;
    };
    const Case cases[] = {
        {"the default refund type", sale(), std::nullopt, false, true, 1},
        {"a given refund type", sale(), 2, false, true, 2},
        {"a cancelled preparation opens nothing", sale(), std::nullopt, true, false, 0},
        {"an absent order does nothing", std::nullopt, std::nullopt, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<core_module::PageRouteInfo> pushed;
        auto detail = c.detail;
        if (detail) detail->infoList->push_back(mtoLine(3, "1"));  // one made-to-order line to ask about
        // The options own the coroutine lambda and its captured cancel flag, so they must live
        // until the await below has finished.
        WholeOrderRefundOptions options{
            .showDialog = [cancel = c.cancel](MtoRefundPreparationDraft draft)
                -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
                if (cancel) co_return MtoRefundPreparationOutcome::cancelled(draft);
                co_return MtoRefundPreparationOutcome::confirmed(
                    draft.withPrepared(3, QuantityElement::from(1)));
            },
            .serverNow = [now] { return now; },
            .push = [&pushed](core_module::PageRouteInfo route) { pushed.push_back(std::move(route)); }};
        if (c.refundType)
            await(refundWholeOrder(detail, *c.refundType, options));
        else
            await(refundWholeOrder(detail, 1, options));
        ASSERT_EQ(pushed.size(), c.pushed ? 1u : 0u);
        if (!c.pushed) continue;
        EXPECT_EQ(pushed[0].routeName(), "RefundPayRoute");
        // Gives null if the route carries arguments of another type, which the next assertion
        // reports before anything is read from them.
        const auto args = std::dynamic_pointer_cast<const RefundPayRouteArgs>(pushed[0].args());
        ASSERT_TRUE(args);
        const auto& param = args->param;
        EXPECT_EQ(param.refundDate, "2024-03-05");
        EXPECT_TRUE(param.isWholeOrder);
        EXPECT_EQ(param.refundType, c.type);
        std::vector<std::string> quantities;
        for (const auto& line : *param.orderDetail.infoList) quantities.push_back(line.returnNums.toJson());
        // Each line is refunded at what was sold: the first goes from 0 to 3, the second from 1 to
        // 1.5, and the third was at 1 already.
        EXPECT_EQ(quantities, (std::vector<std::string>{"3", "1.5", "1"}));
        // The answer lands on the made-to-order line alone; the two STOCK lines carry none to the
        // payment page.
        EXPECT_EQ(mtoPrepared(*param.orderDetail.infoList),
                  (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "1"}));
    }
}

}  // namespace
}  // namespace pos_module
