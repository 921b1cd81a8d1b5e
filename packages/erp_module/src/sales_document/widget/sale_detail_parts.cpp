/*
 * Supplies the detail pages with tabs and their pages, a loading overlay bound to an object's
 * lifetime, the handling of failed calls and the questions asked before voiding or phoning.
 * Services are looked up through DI::tryGet when needed, and an absent one gives false, null or no
 * action. The coroutines hold the page in a QPointer and test it after the await, since it can be
 * destroyed while a dialog is open.
 */
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <exception>

namespace erp_module {

QString saleDetailRelatedTitle(std::size_t count) {
    return erp_module::ErpTexts::current().related_docs() + QLatin1Char('(') + QString::number(count) +
           QLatin1Char(')');
}

bool saleDetailShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

namespace {

// The style's tabs are a line of text high: a finger's target at least.
class SaleDetailTabBar : public QTabBar {
protected:
    QSize tabSizeHint(int index) const override {
        const QSize size = QTabBar::tabSizeHint(index);
        return {size.width(), std::max(size.height(), core_module::kMinTouchTarget)};
    }
};

}  // namespace

QTabBar* saleDetailTabs(const QString& accessibleName, std::size_t relationCount) {
    auto* tabs = new SaleDetailTabBar;
    tabs->setObjectName(QStringLiteral("salesDetailTabs"));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    // Tab 0 is the details and tab 1 the related documents; saleDetailTabPages adds its pages in
    // the same order, and the two must stay in step.
    tabs->addTab(erp_module::ErpTexts::current().details());
    tabs->addTab(saleDetailRelatedTitle(relationCount));
    tabs->setAccessibleName(accessibleName);
    return tabs;
}

QStackedWidget* saleDetailTabPages(QTabBar* tabs, QWidget* details, QWidget* relations, int tab) {
    auto* pages = new QStackedWidget;
    auto* scroll = core_module::transparentScroll(QStringLiteral("salesDetailScroll"), details);
    pages->addWidget(scroll);
    pages->addWidget(relations);
    // Tab and page indexes are the same numbers, so the signal feeds the slot directly. Qt drops
    // the connection when either object is destroyed.
    QObject::connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    tabs->setCurrentIndex(tab);
    // The tab bar signals a change of index only, so for a tab that is already current nothing
    // would reach the pages; this sets them regardless.
    pages->setCurrentIndex(tab);
    return pages;
}

SaleDetailLoading::SaleDetailLoading() {
    core_module::ToastUtils::showLoading();
}

// Covers the ways out that skip done(), such as an exception thrown by the awaited call in
// saleDetailBuild.
SaleDetailLoading::~SaleDetailLoading() {
    done();
}

// The flag lets done() run twice: after an explicit call the destructor finds shown_ false and
// does not dismiss an overlay that a later call may have put up.
void SaleDetailLoading::done() {
    if (shown_) core_module::ToastUtils::dismissLoading();
    shown_ = false;
}

bool saleDetailFailure(const zq_http_kit::APIError& error, DocumentModule module) {
    // True means the error has been dealt with as a missing document, so no message follows.
    if (recoverFromDocumentNotFound(error, module)) return true;
    saleDetailShowMessage(error);
    return false;
}

void saleDetailShowMessage(const zq_http_kit::APIError& error) {
    core_module::showToast(QString::fromStdString(error.message));
}

void saleDetailActionThrew() {
    // current_exception() is null outside a handler, which is why this has to be called within the
    // catch.
    core_module::CrashRepository::instance().recordError(std::current_exception(), QString());
}

std::shared_ptr<zq_http_kit::ApiService> saleDetailApi() {
    return core_module::DI::tryGet<zq_http_kit::ApiService>();
}

void saleDetailPush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(std::move(route));
    (void)pushing;
}

QCoro::Task<> saleDetailVoidThen(QWidget* page, std::function<void(QString reason)> then) {
    QPointer<QWidget> shown(page);
    auto asking = SaleOrderInvalidTipDialog::show();
    const auto answer = co_await std::move(asking);
    // A destroyed page, a dialog closed without an answer and a left answer end alike, with `then`
    // not called. The test for an answer must precede isLeft(), which dereferences it.
    if (!shown || !answer || answer->isLeft()) co_return;
    if (then) then(answer->right());
}

void saleDetailOpenCustomer(std::optional<int64_t> customerId) {
    if (customerId) saleDetailPush(customerDetailRoute(*customerId));
}

// The phone is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle by then.
QCoro::Task<> saleDetailCall(QWidget* page, QString phone) {
    QPointer<QWidget> shown(page);
    const erp_module::ErpTexts s;
    const core_module::PavuConfirmDialog question{.title = s.tip(), .content = s.tip_call_phone()};
    auto asking = question.show(page ? page->window() : nullptr);
    const auto confirmed = co_await std::move(asking);
    // The result is an optional, so both false and no answer differ from true and end here.
    if (!shown || confirmed != std::optional<bool>(true)) co_return;
    callPhone(phone);
}

}  // namespace erp_module
