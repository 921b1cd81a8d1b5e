#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/location/service/location_utils.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The popup goes first, then the item runs.
QCoro::Task<> saleDetailCloseThenRun(std::function<QCoro::Task<>()> close, std::function<void()> run) {
    auto closing = close();
    co_await std::move(closing);
    if (run) run();
}

}  // namespace

core_module::CustomPopup* saleDetailMoreMenu(std::function<std::vector<SaleDetailMenuItem>()> items) {
    auto* icon = new core_module::AssetImage(QStringLiteral("images/ic_v_more.svg"), {24, 24});
    auto* menu = new core_module::CustomPopup(
        icon,
        {.contentBuilder = [items = std::move(items)](std::function<QCoro::Task<>()> close) -> QWidget* {
             return saleDetailMenuContent(items(), std::move(close));
         },
         .contentWidth = 200,
         .contentPadding = QMargins(8, 8, 8, 8)});
    menu->setAccessibleName(QStringLiteral("More"));
    return menu;
}

QWidget* saleDetailMenuContent(const std::vector<SaleDetailMenuItem>& items,
                               std::function<QCoro::Task<>()> close) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& item : items) {
        const QColor color =
            item.destructive ? core_module::R::color().deleteRed : core_module::R::color().text1;
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 10, 8, 10);
        line->setSpacing(8);
        line->addWidget(new core_module::AssetImage(item.icon, {18, 18}, color));
        auto* text = new core_module::TextView(item.text, style.bodyMedium.withColor(color));
        text->setObjectName(QStringLiteral("salesDetailMenuText"));
        line->addWidget(text, 1);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("salesDetailMenuItem"));
        tap->setChild(row);
        tap->setMinimumHeight(core_module::kMinTouchTarget);
        tap->setAccessibleName(item.text);
        tap->setOnTap([close, run = item.run] { (void)saleDetailCloseThenRun(close, run); });
        column->addWidget(tap);
    }
    return box;
}

QWidget* saleDetailBarButton(const QString& text, bool outlined, std::function<void()> onTap, int height) {
    const auto& style = core_module::R::style();
    QWidget* button = nullptr;
    if (outlined) {
        auto* label = new core_module::TextView(text, style.bodyMedium);
        label->setAlignment(Qt::AlignCenter);
        button = new core_module::TWOutlineButton(
            label, {.onTap = std::move(onTap), .height = height, .throttle = true});
    } else {
        auto* label = new core_module::TextView(text, style.bodyMedium.withColor(Qt::white));
        label->setAlignment(Qt::AlignCenter);
        button = new core_module::TWElevatedButton(label, {.onTap = std::move(onTap), .height = height});
    }
    button->setObjectName(QStringLiteral("salesDetailBarButton"));
    button->setAccessibleName(text);
    return button;
}

QWidget* saleDetailBottomBar(const std::vector<QWidget*>& buttons, int spacing) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("salesDetailBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#salesDetailBottomBar { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(spacing);
    for (auto* button : buttons) row->addWidget(button, 1);
    return bar;
}

QString saleDetailRelatedTitle(std::size_t count) {
    return core_module::S::current().related_docs() + QLatin1Char('(') + QString::number(count) +
           QLatin1Char(')');
}

QWidget* saleDetailCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

bool saleDetailShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

QTabBar* saleDetailTabs(const QString& accessibleName, std::size_t relationCount) {
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("salesDetailTabs"));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->addTab(core_module::S::current().details());
    tabs->addTab(saleDetailRelatedTitle(relationCount));
    tabs->setAccessibleName(accessibleName);
    return tabs;
}

QStackedWidget* saleDetailTabPages(QTabBar* tabs, QWidget* details, QWidget* relations, int tab) {
    auto* pages = new QStackedWidget;
    auto* scroll = core_module::transparentScroll(QStringLiteral("salesDetailScroll"), details);
    pages->addWidget(scroll);
    pages->addWidget(relations);
    QObject::connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    tabs->setCurrentIndex(tab);
    pages->setCurrentIndex(tab);
    return pages;
}

void saleDetailSwapContent(QStackedWidget* stack, QWidget*& shown, QWidget* content) {
    if (shown) {
        stack->removeWidget(shown);
        shown->hide();
        shown->deleteLater();
    }
    shown = content;
    stack->addWidget(shown);
    stack->setCurrentWidget(shown);
}

bool saleDetailUserHas(const QString& code) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(code);
}

SaleDetailLoading::SaleDetailLoading() {
    core_module::ToastUtils::showLoading();
}

SaleDetailLoading::~SaleDetailLoading() {
    done();
}

void SaleDetailLoading::done() {
    if (shown_) core_module::ToastUtils::dismissLoading();
    shown_ = false;
}

bool saleDetailFailure(const zq_http_kit::APIError& error, DocumentModule module) {
    if (recoverFromDocumentNotFound(error, module)) return true;
    core_module::showToast(QString::fromStdString(error.message));
    return false;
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

QCoro::Task<> saleDetailCall(QWidget* page, QString phone) {
    QPointer<QWidget> shown(page);
    const core_module::S s;
    const core_module::PavuConfirmDialog question{.title = s.tip(), .content = s.tip_call_phone()};
    auto asking = question.show(page ? page->window() : nullptr);
    const auto confirmed = co_await std::move(asking);
    if (!shown || confirmed != std::optional<bool>(true)) co_return;
    callPhone(phone);
}

}  // namespace erp_module
