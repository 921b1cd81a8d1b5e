#include "erp_module/src/customer/screen/customer_detail_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/location/service/geo_location_service.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/screen/visit_process_route.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The arrive status of a visit not started: the rules that may start one are offered.
constexpr int64_t kCustomerDetailNoTaskYet = 3;

service_module::OpenUserPermission customerDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

QString customerDetailIdText(const std::optional<int64_t>& id) {
    return id ? QString::number(*id) : QString();
}

void customerDetailPushVisit(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(
        visitProcessRoute(std::move(comBuyerId), std::move(mainTaskId), std::move(mainTaskRuleId)));
    (void)pushed;
}

QCoro::Task<> customerDetailAskForSettings() {
    const auto s = core_module::S::current();
    core_module::PavuConfirmDialog dialog{
        .title = s.tip(), .content = s.tip_content_permission(), .confirmText = s.set_up(), .onConfirm = [] {
            auto opening = LocationUtils::geoLocationService()->openLocationSettings();
            (void)opening;
        }};
    const auto answered = co_await dialog.show();
    (void)answered;
}

core_module::TextView* customerDetailLabel(const QString& text, const core_module::TextStyle& style) {
    auto* label = new core_module::TextView(text, style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

CustomerDetailPage::CustomerDetailPage(int64_t id, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), bloc_(std::make_unique<CustomerDetailBloc>(id)) {
    setObjectName(QStringLiteral("CustomerDetailPage"));
    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new core_module::PavuAppBar({.title = core_module::S::current().customer_details_t()}));
    auto* body = new QWidget;
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(16, 8, 16, 20);
    body_->setSpacing(12);
    body_->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("customerDetailScroll"), body);
    page->addWidget(scroll, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // the visit reads where the salesman is
    if (customerDetailPermission().crmAppVssAdd) {
        auto tracking = LocationUtils::startTracking();
        (void)tracking;
    }
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const CustomerDetailState& state) { render(state); });
}

CustomerDetailPage::~CustomerDetailPage() {
    states_.cancel();
    bloc_->close();
}

void CustomerDetailPage::render(const CustomerDetailState& state) {
    if (shown_) shown_->deleteLater();
    visit_ = nullptr;
    figures_.clear();
    QWidget* shown = nullptr;
    if (state.pageState == CustomerDetailPageState::loading) {
        shown = new core_module::LoadingIndicator;
        shown->setFixedSize(40, 40);
    } else if (state.pageState == CustomerDetailPageState::error || !state.customer) {
        shown = new core_module::ListEmptyView({.text = core_module::S::current().data_is_empty()});
    } else {
        shown = buildHeader(state);
    }
    body_->insertWidget(0, shown, 0, Qt::AlignHCenter);
    shown_ = shown;
}

QWidget* CustomerDetailPage::buildHeader(const CustomerDetailState& state) {
    const auto s = core_module::S::current();
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto& customer = *state.customer;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("customerDetailHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_def_avator.svg"), {80, 80}), 0,
                      Qt::AlignHCenter);
    nameText_ = QString::fromStdString(customer.name.value_or(""));
    column->addWidget(customerDetailLabel(nameText_, style.bodyLarge.withSize(18)));

    const auto permission = customerDetailPermission();
    if (permission.crmAppVssAdd) {
        const bool enabled = customer.state.value_or(false) && customer.auditStatus == 1;
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        actions->addWidget(buildVisitControl(enabled));
        actions->addStretch(1);
        column->addLayout(actions);
    }

    const QString symbol =
        QString::fromStdString(customer.currencyDTO ? customer.currencyDTO->currencySymbol : std::string());
    const auto amount = [](const std::optional<std::string>& value) {
        return core_module::MoneyFormatter::format(
            value ? std::optional<std::string_view>(*value) : std::nullopt, {.digitsFlag = true});
    };
    figures_.emplace_back(s.receivables(), amount(customer.balance));
    if (state.customerCredit) figures_.emplace_back(s.available_credit(), amount(customer.availableQuota));
    figures_.emplace_back(
        s.sales_amount(),
        amount(state.stat ? std::optional<std::string>(state.stat->orderAmt) : std::nullopt));
    auto* figures = new QWidget;
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFixedWidth(1);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.dividerGray.name()));
            figureRow->addWidget(divider);
        }
        auto* item = new QVBoxLayout;
        item->setSpacing(4);
        item->addWidget(
            customerDetailLabel(figures_[i].first + QStringLiteral("\n(") + symbol + QLatin1Char(')'),
                                style.bodySmall.withColor(colors.text2)));
        item->addWidget(customerDetailLabel(figures_[i].second, style.bodyMedium.bold()));
        figureRow->addLayout(item, 1);
    }
    column->addWidget(
        new core_module::PavuCard(figures, {.padding = QMargins(8, 12, 8, 12), .borderRadius = 8}));
    return header;
}

QWidget* CustomerDetailPage::buildVisitControl(bool enabled) {
    const auto s = core_module::S::current();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    auto* icon = new core_module::AssetImage(enabled ? QStringLiteral("images/ic_cooperate.svg")
                                                     : QStringLiteral("images/ic_cooperate_disabled.svg"),
                                             {24, 24});
    column->addWidget(new core_module::PavuCard(icon, {.padding = QMargins(8, 8, 8, 8),
                                                       .color = enabled ? Qt::white : colors.dividerGray,
                                                       .borderRadius = 8}),
                      0, Qt::AlignHCenter);
    column->addWidget(customerDetailLabel(
        s.visit(), core_module::R::style().bodySmall.withColor(enabled ? colors.text1 : colors.text3)));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(content);
    tap->setAccessibleName(s.visit());
    tap->setEnabled(enabled);
    if (enabled)
        tap->setOnTap([this] {
            auto visiting = visit();
            (void)visiting;
        });
    visit_ = tap;
    return tap;
}

QCoro::Task<> CustomerDetailPage::visit() {
    return visitOf(this);
}

QCoro::Task<> CustomerDetailPage::visitOf(QPointer<CustomerDetailPage> self) {
    auto asking = ensureLocationPermission();
    const bool permitted = co_await std::move(asking);
    if (!self) co_return;
    if (!permitted) {
        auto explaining = customerDetailAskForSettings();
        co_await std::move(explaining);
        co_return;
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const QString customerId = QString::number(self->bloc_->customerId());
    TaskStatusReq request;
    request.comBuyerId = customerId.toStdString();
    request.mainTaskId = 0;
    request.mainTaskRuleId = 0;
    request.salesmanId = zq_json_kit::Json(self->bloc_->salesmanId().toStdString());
    auto statusRequest = getArriveStatus(*api, std::move(request));
    const auto answer = co_await std::move(statusRequest);
    if (!self) co_return;
    const auto s = core_module::S::current();
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    if (!answer.right()) {
        core_module::showToast(s.there_has_not_any_task_now());
        co_return;
    }
    const TaskStatusResp& status = *answer.right();
    if (status.arriveStatus == kCustomerDetailNoTaskYet) {
        const auto rules = status.mainTaskRuleEnableList.value_or(List<MainTaskRuleEnableListVO>{});
        if (rules.empty()) {
            core_module::showToast(s.there_has_not_any_task_now());
            co_return;
        }
        if (rules.size() == 1) {
            customerDetailPushVisit(customerId, QString(), QString::number(rules.front().id));
            co_return;
        }
        if (!self->options_.chooseRule) {
            std::vector<BottomDialogTemp> entries;
            for (const auto& rule : rules)
                entries.push_back(
                    {.text = QString::fromStdString(rule.ruleName.value_or("")), .code = rule.id});
            SingleChooseWithVariableHeightDialog::show(
                s.task_t(), std::move(entries), [customerId](const BottomDialogTemp& chosen) {
                    // the sheet closes the top route after this: the visit opens once the sheet is gone
                    const QString ruleId = QString::number(chosen.code);
                    QTimer::singleShot(0, qApp, [customerId, ruleId] {
                        customerDetailPushVisit(customerId, QString(), ruleId);
                    });
                });
            co_return;
        }
        auto choosing = self->options_.chooseRule(rules);
        const auto chosen = co_await std::move(choosing);
        if (!self || !chosen) co_return;
        customerDetailPushVisit(customerId, QString(), QString::number(*chosen));
        co_return;
    }
    // a visit under way is resumed
    const auto& task = status.jdeVisitTaskVO;
    customerDetailPushVisit(customerId, customerDetailIdText(task ? task->id : std::nullopt),
                            customerDetailIdText(task ? task->mainTaskRuleId : std::nullopt));
}

}  // namespace erp_module
