#include "erp_module/src/other_stock/screen/detail/other_stock_detail_page.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_cards.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/other_stock/vo/other_stock_print_data.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int kOtherStockDetailButtonHeight = 48;

service_module::OpenUserPermission otherStockDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

}  // namespace

OtherStockDetailPage::OtherStockDetailPage(OtherStockDocumentType type, int64_t id, Params params,
                                           QWidget* parent)
    : BasePageState(parent),
      type_(type),
      id_(id),
      params_(std::move(params)),
      bloc_(std::make_unique<OtherStockDetailBloc>(type, id)) {
    const core_module::S s;
    setObjectName(isOtherStockIn(type_) ? QStringLiteral("OtherStockInDetailPage")
                                        : QStringLiteral("OtherStockOutDetailPage"));
    auto* page = new QWidget;
    pageColumn_ = new QVBoxLayout(page);
    pageColumn_->setContentsMargins(0, 0, 0, 0);
    pageColumn_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar(
        {.title = isOtherStockIn(type_) ? s.stock_in_details() : s.stock_out_details()});
    pageColumn_->addWidget(appBar_);

    body_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    nothing_ = new QWidget;
    QPointer<OtherStockDetailPage> self(this);
    retry_ = new core_module::ErrorRetryWidget([self] {
        if (self) self->bloc_->add(OtherStockDetailReload{});
    });
    for (auto* view : {loading_, nothing_, retry_}) body_->addWidget(view);
    pageColumn_->addWidget(body_, 1);

    auto* approveText = new core_module::TextView(
        s.approve(), core_module::R::style().bodyMedium.bold().withColor(Qt::white));
    approveText->setAlignment(Qt::AlignCenter);
    approve_ = new core_module::TWElevatedButton(approveText, {.onTap =
                                                                   [self] {
                                                                       if (self) self->approve();
                                                                   },
                                                               .height = kOtherStockDetailButtonHeight});
    approve_->setAccessibleName(s.approve());
    bottomBar_ = saleDetailBottomBar({approve_}, 0);
    bottomBar_->hide();
    pageColumn_->addWidget(bottomBar_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pageBackground(page));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const OtherStockDetailState& state) { render(state); });
    bloc_->add(OtherStockDetailStarted{});
    saved_ = core_module::EventHub::on<OtherStockOrderCreateOrEditEvent>().listen(
        [this](const OtherStockOrderCreateOrEditEvent& event) {
            // the other kind's ids are another document's
            if (event.id == id_ && isOtherStockIn(event.type) == isOtherStockIn(type_))
                bloc_->add(OtherStockDetailReload{});
        });
    initState();
}

OtherStockDetailPage::~OtherStockDetailPage() {
    if (saved_) saved_->cancel();
    states_.cancel();
    bloc_->close();
}

QWidget* OtherStockDetailPage::loadingView() const {
    return body_->currentWidget() == loading_ ? loading_ : nullptr;
}

QWidget* OtherStockDetailPage::retryView() const {
    return body_->currentWidget() == retry_ ? retry_ : nullptr;
}

QWidget* OtherStockDetailPage::content() const {
    return scroll_ && body_->currentWidget() == scroll_ ? scroll_->widget() : nullptr;
}

bool OtherStockDetailPage::showsState(const OtherStockDetailState& state) const {
    return state.data && content() && shown_ == state.data;
}

void OtherStockDetailPage::render(const OtherStockDetailState& state) {
    renderBars(state);
    renderBody(state);
}

void OtherStockDetailPage::renderBars(const OtherStockDetailState& state) {
    const core_module::S s;
    offer_ = otherStockDetailOffer(type_, state.data != nullptr, state.data && state.data->header.isApproved,
                                   otherStockDetailPermission());
    if (shownOffer_ == offer_) return;
    shownOffer_ = offer_;

    // the bar places its actions when it is laid out: a new set comes with a new bar
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_ = nullptr;
    more_ = nullptr;
    QPointer<OtherStockDetailPage> self(this);
    if (offer_.edit) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"), {.onTap = [self] {
                                                    if (self) self->edit();
                                                }});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(s.edit());
        row->addWidget(edit_);
    }
    if (offer_.menu()) {
        more_ = saleDetailMoreMenu([self]() -> std::vector<SaleDetailMenuItem> {
            if (!self) return {};
            const core_module::S s;
            std::vector<SaleDetailMenuItem> items;
            const auto& offer = self->offer_;
            if (offer.revokeApproval)
                items.push_back(
                    {s.revoke_approval(), QStringLiteral("images/arrow_arc_left.svg"), false, [self] {
                         if (self) self->revokeApproval();
                     }});
            if (offer.remove)
                items.push_back({s.delete_(), QStringLiteral("images/trash.svg"), true, [self] {
                                     if (self) (void)self->confirmDelete();
                                 }});
            if (offer.print)
                items.push_back({s.print_t(), QStringLiteral("images/printer.svg"), false, [self] {
                                     if (self) (void)self->printDocument();
                                 }});
            return items;
        });
        row->addWidget(more_);
    }
    row->addSpacing(8);
    auto* bar = new core_module::PavuAppBar(
        {.title = isOtherStockIn(type_) ? s.stock_in_details() : s.stock_out_details(),
         .actions = QList<QWidget*>{actions}});
    delete pageColumn_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
    bottomBar_->setVisible(offer_.approve);
}

void OtherStockDetailPage::renderBody(const OtherStockDetailState& state) {
    if (state.data) {
        if (state.data != shown_ || !scroll_) buildContent(state.data);
        showBody(scroll_);
        return;
    }
    if (state.loading) {
        showBody(loading_);
        return;
    }
    // an empty message shows nothing: there is nothing to say why
    showBody(state.errorMessage && !state.errorMessage->isEmpty() ? retry_ : nothing_);
}

void OtherStockDetailPage::showBody(QWidget* view) {
    body_->setCurrentWidget(view);
}

void OtherStockDetailPage::buildContent(const std::shared_ptr<const OtherStockDetailViewModel>& data) {
    shown_ = data;
    int scrolled = 0;
    if (scroll_) {
        scrolled = scroll_->verticalScrollBar()->value();
        body_->removeWidget(scroll_);
        scroll_->deleteLater();
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    header_ = new OtherStockDetailHeader(data->header);
    column->addWidget(header_);
    QPointer<OtherStockDetailPage> self(this);
    summary_ = new OtherStockDetailSummaryCard(*data, {.onTrace =
                                                           [self](int index) {
                                                               if (self) (void)self->traceLine(index);
                                                           },
                                                       .onExpenses =
                                                           [self] {
                                                               if (self) self->openExpenses();
                                                           }});
    column->addWidget(summary_);
    notes_ = nullptr;
    if (OtherStockDetailNotesCard::shows(data->notes)) {
        notes_ = new OtherStockDetailNotesCard(data->notes);
        column->addWidget(notes_);
    }
    column->addStretch(1);
    scroll_ = core_module::transparentScroll(QStringLiteral("otherStockDetailScroll"), content);
    body_->addWidget(scroll_);
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void OtherStockDetailPage::edit() {
    otherStockPush(otherStockEditRoute(type_, OtherStockPanelEdit{id_}));
}

void OtherStockDetailPage::revokeApproval() {
    bloc_->add(OtherStockDetailRevokeApproval{});
}

void OtherStockDetailPage::approve() {
    bloc_->add(OtherStockDetailApprove{});
}

void OtherStockDetailPage::refresh() {
    bloc_->add(OtherStockDetailReload{});
}

QCoro::Task<> OtherStockDetailPage::confirmDelete() {
    QPointer<OtherStockDetailPage> self(this);
    // after the menu's frame: the question opens once the menu has gone
    QTimer frame;
    frame.setSingleShot(true);
    frame.start(0);
    co_await qCoro(&frame, &QTimer::timeout);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!self || !navigator) co_return;
    const core_module::S s;
    const core_module::PavuConfirmDialog dialog{.title = s.warning(), .content = s.confirm_delete()};
    auto showing = navigator->showDialog([dialog] { return dialog.build(); });
    const auto answer = co_await std::move(showing);
    if (!self || !answer || !answer->toBool()) co_return;
    self->bloc_->add(OtherStockDetailDeleteOrder{});
}

QCoro::Task<> OtherStockDetailPage::printDocument() {
    const auto data = bloc_->state().data;
    if (!data) co_return;
    const auto document = otherStockPrintData(data->detail, data->customer, data->supplier);
    if (document.isLeft()) {
        core_module::showToast(QString::fromUtf8(document.left().what()));
        co_return;
    }
    const std::string module = isOtherStockIn(type_) ? kInboundPrintModule : kOutboundPrintModule;
    const PrintPdfHelper helper(params_.print);
    auto printing = helper.print(document.right(), module);
    co_await std::move(printing);
}

QCoro::Task<> OtherStockDetailPage::traceLine(int index) {
    const auto data = bloc_->state().data;
    if (!data || index < 0 || std::size_t(index) >= data->items.size()) co_return;
    auto tracing = otherStockLineTrace(data->items[std::size_t(index)], QPointer<QWidget>(this),
                                       params_.sheets.openTrace);
    co_await std::move(tracing);
}

void OtherStockDetailPage::openExpenses() {
    const auto data = bloc_->state().data;
    if (!data || data->detail.cost.empty() || !params_.sheets.openExpenses) return;
    params_.sheets.openExpenses(data->detail.cost, config_module::Config::symbol().currencyCode,
                                data->summary.totalExpensesText.toStdString());
}

}  // namespace erp_module
