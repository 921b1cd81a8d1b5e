#pragma once

// A shown window with the application's navigator, in which selector sheets open, and reading
// helpers for the open sheet.

#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace erp_module::test {

class ErpSheetHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    }
    void TearDown() override {
        if (view) core_module::RouteHost::pop(view);
        EXPECT_TRUE(closed());
        delete core_module::detail::currentToast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
    }

    // The sheet now open, once it shows.
    PavuSelectorSheetView* openSheet() {
        pavu_test::spinUntil([&] { return (view = window.findChild<PavuSelectorSheetView*>()) != nullptr; });
        return view;
    }
    // Waits until the list shows its state: not loading, rows built.
    bool settled() {
        return pavu_test::spinUntil([&] { return view && !view->listState().isLoading; });
    }
    // The records of the first page. A list whose rows reach near its end asks for the next page as
    // soon as the first shows, so what follows the first page depends on the view's height.
    std::vector<SelectorRecord> firstPage() const {
        const auto& pages = view->listState().pages;
        return pages && !pages->empty() ? pages->front().rows() : std::vector<SelectorRecord>{};
    }
    // The first page counted as full: the list goes on, or has gone on.
    bool wentOnAfterFirstPage() const {
        return view->listState().hasNextPage || view->listState().keys.size() > 1;
    }
    std::vector<QString> rowTexts() const {
        std::vector<QString> texts;
        for (QWidget* row : view->rows()) texts.push_back(row->accessibleName());
        return texts;
    }
    std::vector<QString> markedTexts() const {
        std::vector<QString> texts;
        for (QWidget* row : view->rows())
            if (row->property("selectorMarked").toBool()) texts.push_back(row->accessibleName());
        return texts;
    }
    void tapRow(const QString& text) {
        for (QWidget* row : view->rows())
            if (row->accessibleName() == text) {
                static_cast<zu_devora_zar::SingleGestureDetector*>(row)->tap();
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // Scrolls to the end until the list has asked for more, or the condition holds.
    bool scrollUntil(const std::function<bool()>& condition) {
        return pavu_test::spinUntil([&] {
            auto* bar = view->list()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return condition();
        });
    }
    bool closed() {
        return pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !view;
        });
    }

    // The name of the route on top of the window's stack, empty without one.
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root;
    std::shared_ptr<core_module::AppNavigator> navigator;
    QPointer<PavuSelectorSheetView> view;
};

}  // namespace erp_module::test
