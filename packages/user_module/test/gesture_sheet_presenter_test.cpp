// The gesture sheet's presentation: a bottom sheet that a tap on the barrier leaves open, whose
// pattern text comes back to the caller.
#include "user_module/src/presentation/widget/gesture_sheet_presenter.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace user_module {
namespace {

// What was queued so far has run.
void settleGestureSheet() {
    pavu_test::drainPostedEvents();
}

TEST(GestureSheetPresenterTest, OnlyTheSheetClosesItAndOnlyTextComesBack) {
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    core_module::AppNavigator navigator{root};
    QWidget window;
    window.resize(400, 600);
    window.show();
    root->setHost(&window);
    (void)navigator.push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));

    struct Case {
        const char* name;
        // What the layer is popped with; nullopt stands for a close without a value. QVariant
        // could turn 42 into the text "42", but the caller has to get nothing for it.
        std::optional<QVariant> closedWith;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"a pattern", QVariant(QStringLiteral("01258")), QStringLiteral("01258")},
        {"the close control", std::nullopt, std::nullopt},
        {"something that is no text", QVariant(42), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = showGestureSheet(navigator, new QLabel(QStringLiteral("Gesture Point")));
        // Layers of earlier rounds may still be in the window, since nothing here waits for their
        // deletion, so the one not yet popped is taken.
        core_module::DialogRoute* layer = nullptr;
        for (auto* l : window.findChildren<core_module::DialogRoute*>())
            if (!l->isPopped()) layer = l;
        ASSERT_TRUE(layer);
        // The sheet lies at the bottom, so a click near the top left corner meets the barrier.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));  // the barrier
        // A close could also arrive through the queue, so the queue is emptied before the check.
        settleGestureSheet();
        EXPECT_FALSE(layer->isPopped());
        // Has to come before the await, as the task ends only when the layer is popped.
        layer->pop(c.closedWith);
        EXPECT_EQ(pavu_test::await(std::move(task)), c.answer);
    }
}

}  // namespace
}  // namespace user_module
