/*
 * Checks toasts, confirm dialogs, the dialog header, the number pad and bottom sheets over a shown
 * window, and how a DialogRoute ends the wait of whoever opened it. The route tests start a
 * coroutine that awaits the dialog, act on the route while it is suspended, and then turn the
 * event loop until a result is stored. That result is an optional in an optional: the outer one
 * says that the wait has ended, the inner one holds the answer, if any. Closed layers are flushed
 * between cases, because routes are looked up among the window's children.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace core_module;

namespace {

// Buttons and keys are often covered by a label, and a real pointer would hit that label first.
// The click is therefore sent to the innermost child at the centre, which also shows that it gets
// from there to the control.
void clickDialogControl(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// What was queued so far has run, and closed layers are deleted.
void settleLayers() {
    // Posted events run first because they may close layers and ask for their deletion. Qt leaves
    // deferred deletions pending when no event loop returns, so they are asked for by type
    // afterwards.
    pavu_test::drainPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shown window to open toasts, dialogs and sheets over.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        R::setColorThemeExtension({R::baseThemeColors()[0]});
        window.resize(1280, 900);
        window.show();
        QApplication::setActiveWindow(&window);
        // The current toast is global and can outlive the test that showed it; deleting null is
        // harmless when there is none.
        delete detail::currentToast();  // an earlier test's, still fading out
    }
    QWidget window;
};

TEST_F(Window, ToastIgnoresEmptyTextAndReplacesThePreviousOne) {
    // No text and a null string are both ignored, so no empty toast appears.
    showToast(std::nullopt);
    showToast(QString());
    EXPECT_EQ(detail::currentToast(), nullptr);

    showToast(QString("Saved"));
    // Guarded, because the next toast may delete this one, and a plain pointer would then dangle
    // in the check below.
    QPointer<QWidget> first = detail::currentToast();
    ASSERT_NE(first, nullptr);
    showToast(QString("Printer offline"));
    settleLayers();
    QWidget* second = detail::currentToast();
    ASSERT_NE(second, nullptr);
    // The replaced toast may already be deleted or only hidden; either way it must no longer be
    // seen.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(second)->text(), "Printer offline");
    // horizontally centred, 10 % of the free height from the top (alignment -0.8)
    EXPECT_NEAR(second->geometry().center().x(), 640, 1);
    // A toast 40 high would sit at (900 - 40) * 0.1 = 86.
    EXPECT_NEAR(second->y(), (900 - second->height()) * 0.1, 1);

    // gone after its 2 seconds and the fade
    QPointer<QWidget> guard(second);
    // The 10 seconds are only an upper limit; the wait ends as soon as the toast is deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 10000));
}

TEST_F(Window, ConfirmDialogResults) {
    struct Case {
        const char* name;
        const char* button;
        // Three outcomes are told apart: true for confirm, false for cancel, and empty when the
        // dialog was closed without a choice.
        std::optional<bool> result;
        int confirms;
        int cancels;
    };
    const Case cases[] = {
        {"confirm", "confirm", true, 1, 0},
        {"cancel", "cancel", false, 0, 1},
        {"close", "close", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int confirms = 0, cancels = 0;
        bool closedBeforeCallback = false;
        std::optional<std::optional<bool>> result;
        // The captures live in the lambda object and not in the coroutine frame, so run must
        // outlive the task; a lambda called as a temporary would leave the coroutine with dangling
        // references.
        auto run = [&]() -> QCoro::Task<> {
            // named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice
            const PavuConfirmDialog dialog{.title = QString("Delete"),
                                           .content = "Delete this order?",
                                           .onConfirm =
                                               [&] {
                                                   ++confirms;
                                                   // Looks for the route from inside the callback. It
                                                   // is expected to be still there, so code in
                                                   // onConfirm can count on running before the dialog's
                                                   // layer is deleted.
                                                   closedBeforeCallback =
                                                       window.findChild<DialogRoute*>() == nullptr;
                                               },
                                           .onCancel = [&] { ++cancels; }};
            result = co_await dialog.show(&window);
        };
        // The coroutine runs up to its first suspension right here, so the route can be found
        // without a turn of the event loop.
        auto task = run();
        auto* route = window.findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        // a tap beside the box changes nothing
        QTest::mouseClick(route->content(), Qt::LeftButton, {}, QPoint(5, 5));
        settleLayers();
        // The outer optional is still empty, which means that the dialog is open and its caller is
        // waiting.
        EXPECT_FALSE(result.has_value());
        clickDialogControl(route->content()->findChild<QWidget*>(c.button));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        settleLayers();
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(closedBeforeCallback);
    }
}

TEST_F(Window, ConfirmDialogBoxLayout) {
    // build() gives the surface without a route, so its layout can be checked at a chosen size;
    // the test owns the widget.
    std::unique_ptr<QWidget> surface(PavuConfirmDialog{.content = "x", .hideCancel = true}.build());
    surface->resize(1280, 720);
    surface->show();
    // Only direct children are searched, so this is the box itself and not something nested in it.
    auto* box = surface->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->width(), 413.34);  // (1280 - 40) / 3
    EXPECT_GE(box->width(), 413);
    // With hideCancel the button is not created, rather than created and hidden.
    EXPECT_EQ(surface->findChild<QWidget*>("cancel"), nullptr);
    auto* confirm = surface->findChild<QWidget*>("confirm");
    ASSERT_NE(confirm, nullptr);
    // The button's position is mapped into the box, because it may be nested deeper; its centre
    // must then match the centre of the box.
    EXPECT_NEAR(confirm->mapTo(box, QPoint()).x() + confirm->width() / 2.0, box->width() / 2.0, 1);
    EXPECT_EQ(surface->findChild<TextView*>("title")->text(), "");  // no title: empty
    EXPECT_EQ(confirm->findChild<TextView*>()->text(), "Confirm");
}

TEST_F(Window, DialogHeader) {
    int closes = 0;
    CommonDialogHeader header(
        QString("A very long title that certainly does not fit into the room it has ").repeated(4),
        {.onClose = [&] { ++closes; }});
    header.resize(500, 57);
    header.show();
    EXPECT_EQ(header.height(), 57);  // 56 and the divider
    // The title leaves 48 free on each side, 500 - 2 * 48 = 404, and so stays centred even though
    // the close button is only on the right.
    EXPECT_EQ(header.titleView()->geometry(), QRect(48, 0, 404, 56));
    EXPECT_TRUE(header.titleView()->isElided(404));
    ASSERT_NE(header.closeButton(), nullptr);
    // The left edge is 500 - 16 - 40 = 444, and the top is (56 - 40) / 2 = 8.
    EXPECT_EQ(header.closeButton()->geometry(), QRect(500 - 16 - 40, 8, 40, 40));
    clickDialogControl(header.closeButton());
    clickDialogControl(header.closeButton());  // within 150 ms: dropped
    EXPECT_EQ(closes, 1);

    CommonDialogHeader titleOnly(QString("Filter"), {.showClose = false});
    EXPECT_EQ(titleOnly.closeButton(), nullptr);
}

TEST_F(Window, NumberKeyPadReportsKeysNeverAnEmptyInput) {
    std::vector<QString> inputs, quick;
    int deletes = 0, backs = 0, confirms = 0;
    // Both pads report to the same counters, so the expectations for the second pad build on what
    // the first one left.
    auto make = [&](bool quickAmounts, bool confirmEnabled) {
        return std::make_unique<NumberKeyPad>(NumberKeyPad::Params{
            .onInput = [&](const QString& t) { inputs.push_back(t); },
            .onQuickAmount = [&](const QString& t) { quick.push_back(t); },
            .onDelete = [&] { ++deletes; },
            .onBack = [&] { ++backs; },
            .onConfirm = [&] { ++confirms; },
            .showQuickAmounts = quickAmounts,
            .showActions = true,
            .confirmEnabled = confirmEnabled,
        });
    };
    auto pad = make(true, false);
    pad->resize(400, 300);
    pad->show();
    // The empty name stands for the delete key, which calls onDelete and must not show up as an
    // empty input.
    for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "", "+10", "+50", "+100"}) {
        clickDialogControl(pad->key(k));
        clickDialogControl(pad->key(k));  // fast repeats all count
    }
    clickDialogControl(pad->confirmButton());  // disabled: nothing
    clickDialogControl(pad->backButton());
    // Nine digits, the point and the zero are 11 keys, each clicked twice: 22 inputs.
    EXPECT_EQ(inputs.size(), 22u);
    EXPECT_TRUE(std::none_of(inputs.begin(), inputs.end(), [](const QString& t) { return t.isEmpty(); }));
    EXPECT_EQ(deletes, 2);
    // Quick amounts arrive without their plus sign and through their own callback, not among the
    // inputs.
    EXPECT_EQ(quick, (std::vector<QString>{"10", "10", "50", "50", "100", "100"}));
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(pad->key("1")->height(), 46);
    EXPECT_EQ(pad->key("2")->x() - (pad->key("1")->x() + pad->key("1")->width()), 12);
    // The difference in y between two rows, less the key height of 46, leaves the gap of 8.
    EXPECT_EQ(pad->key("4")->y() - (pad->key("1")->y() + 46), 8);
    EXPECT_EQ(qobject_cast<detail::ButtonBox*>(pad->confirmButton())->color().rgba(), 0xFFD0D5DDu);

    auto three = make(false, true);
    // key() gives null for a key the pad does not show, which here tells that the quick amounts
    // are absent.
    EXPECT_EQ(three->key("+10"), nullptr);  // three keys a row
    three->resize(400, 300);
    three->show();
    clickDialogControl(three->confirmButton());
    // The disabled button of the first pad left the count at 0, so this single confirm comes from
    // the enabled one.
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(qobject_cast<detail::ButtonBox*>(three->confirmButton())->color().rgba(), 0xFF008F1Au);
}

TEST_F(Window, ACentredDialogOfLimitedSizeSitsInTheMiddleOfTheWindow) {
    struct Case {
        const char* name;
        // A function and not a widget, so the content is created only when its case runs.
        std::function<QWidget*()> content;
        QRect geometry;
    };
    // The fixed width of 500 is centred at (1280 - 500) / 2 = 390 and a height of 300 at (900 -
    // 300) / 2 = 300. For a height of 1200 the same sum gives -150, which would push the top out
    // of view, so the position is held at 0.
    const std::vector<Case> cases{
        {"a full-size surface", [] { return new QLabel("surface"); }, QRect(0, 0, 1280, 900)},
        {"a fixed width, as tall as it asks",
         [] {
             auto* box = new QLabel("box");
             box->setFixedWidth(500);
             box->setMinimumHeight(300);
             return box;
         },
         QRect(390, 300, 500, 300)},
        {"taller than the window: its top in sight",
         [] {
             auto* box = new QLabel("box");
             box->setFixedWidth(500);
             box->setMinimumHeight(1200);
             return box;
         },
         QRect(390, 0, 500, 1200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* content = c.content();
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await DialogRoute::open(content, DialogRoute::Placement::center, R::color().barrier,
                                                &window);
        };
        auto task = run();
        auto* route = window.findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        // Layout requests are posted events, so the geometry is read only after they have run.
        settleLayers();
        EXPECT_EQ(content->geometry(), c.geometry);
        route->pop();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        // The popped route is deleted now; otherwise the next case's findChild could return it
        // instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Window, SheetIsAtMostFiveSixthsOfTheWindow) {
    auto* tall = new QLabel("rows");
    // Far more than the sheet may take, so the limit decides its height: 900 * 5 / 6 = 750.
    tall->setMinimumHeight(2000);
    auto* footer = new QLabel("buttons");
    footer->setFixedHeight(73);
    std::optional<std::optional<QVariant>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await DialogRoute::open(new BottomSheetBox(tall, "Filter", footer),
                                            DialogRoute::Placement::bottom, R::color().barrier, &window);
    };
    auto task = run();
    auto* sheet = window.findChild<BottomSheetBox*>();
    ASSERT_NE(sheet, nullptr);
    settleLayers();
    EXPECT_EQ(sheet->heightLimit(), 750);
    EXPECT_LE(sheet->height(), 750);
    EXPECT_EQ(sheet->width(), 1280);
    // QRect::bottom() is the last row inside the rectangle, so 899 means that the sheet touches
    // the lower edge of a window 900 high.
    EXPECT_EQ(sheet->geometry().bottom(), 899);
    EXPECT_EQ(sheet->titleBar()->height(), 57);

    clickDialogControl(static_cast<CommonDialogHeader*>(sheet->titleBar())->closeButton());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    settleLayers();
    // The wait has ended, but the inner optional is empty, as the close button passes no value.
    EXPECT_FALSE(result->has_value());  // closed without result

    BottomSheetBox noFooter(new QLabel("x"), "Store");
    EXPECT_EQ(noFooter.footer(), nullptr);
    // Title bar and content only: a sheet without a footer keeps no empty place for it in the
    // layout.
    EXPECT_EQ(noFooter.layout()->count(), 2);
}

TEST_F(Window, SheetVariantWithActionClosesFromTheLeft) {
    auto* save = new TWElevatedButton(new QLabel("Save"), {.height = 32, .width = 64});
    std::optional<std::optional<QVariant>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await DialogRoute::open(new BottomSheetBox2(new QLabel("lines"), "Payment", save),
                                            DialogRoute::Placement::bottom, R::color().barrier, &window);
    };
    auto task = run();
    auto* sheet = window.findChild<BottomSheetBox2*>();
    ASSERT_NE(sheet, nullptr);
    settleLayers();
    // right() is the last column inside, so a margin of 16 in a width of 1280 puts it at 1263.
    EXPECT_EQ(save->geometry().right(), 1280 - 16 - 1);
    QWidget* close = nullptr;
    // The title bar holds two elevated buttons, and the one that is not the given action closes
    // the sheet. Only direct children count, so buttons nested deeper are not picked up.
    for (auto* b : sheet->titleBar()->findChildren<TWElevatedButton*>(Qt::FindDirectChildrenOnly))
        if (b != save) close = b;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(16, 8, 40, 40));
    clickDialogControl(close);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    settleLayers();
    EXPECT_FALSE(result->has_value());
}

// The waiter hears the end even when the route is gone before the event loop turns again: its
// deleteLater flushed at once (as QTest::qWait and nested loops do) or its window closed under it.
TEST_F(Window, ARouteDeletedBeforeTheNextTurnStillEndsItsWait) {
    struct Case {
        const char* name;
        std::function<void(DialogRoute*)> end;
        // What the waiter must receive: a value passed to pop() has to survive the immediate
        // deletion of the route, and the other two ends give an empty result.
        std::optional<QVariant> result;
    };
    const Case cases[] = {
        {"popped with a result, deleted at once",
         [](DialogRoute* route) {
             route->pop(QVariant(QString("6901234567892")));
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         QVariant(QString("6901234567892"))},
        {"popped without a result, deleted at once",
         [](DialogRoute* route) {
             route->pop();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         std::nullopt},
        {"deleted with its window", [](DialogRoute* route) { delete route->parentWidget(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a host of its own inside the window, so the last one can delete the
        // route's parent without touching the fixture. The guarded pointer turns null when that
        // happens.
        QPointer<QWidget> host = new QWidget(&window);
        host->resize(400, 300);
        host->show();
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await DialogRoute::open(new QLabel("camera"), DialogRoute::Placement::center,
                                                R::color().barrier, host);
        };
        auto task = run();
        QPointer<DialogRoute> route = host->findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        c.end(route);
        // The route is already gone here, before the loop has turned, so the result awaited next
        // cannot depend on the route still existing.
        EXPECT_TRUE(route.isNull());
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.result);
        delete host.data();  // null when the case deleted it
    }
}

}  // namespace
