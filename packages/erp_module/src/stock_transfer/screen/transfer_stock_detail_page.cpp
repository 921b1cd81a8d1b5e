#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_page.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr const char* kTransferDetailPrintModule = "transfers_order";
constexpr int kTransferDetailButtonHeight = 46;
const QColor kTransferDetailMenuRed = QColor::fromRgba(0xFFD12531u);

service_module::OpenUserPermission transferDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

std::shared_ptr<core_module::AppNavigator> transferDetailNavigator() {
    return core_module::DI::tryGet<core_module::AppNavigator>();
}

// The transfer editor on this order.
void openTransferEditor(const TransferStockOrderDetailEntity& order) {
    if (const auto navigator = transferDetailNavigator())
        (void)navigator->push(transferStockCreateRoute(order));
}

struct TransferDetailMenuEntry {
    QString icon;
    QString label;
    bool red = false;
};

TransferDetailMenuEntry transferDetailMenuEntry(TransferDetailAction action) {
    const core_module::S s;
    switch (action) {
        case TransferDetailAction::share:
            return {QStringLiteral("images/ic_share.svg"), s.share()};
        case TransferDetailAction::print:
            return {QStringLiteral("images/printer.svg"), s.print_t()};
        case TransferDetailAction::remove:
            return {QStringLiteral("images/trash.svg"), s.delete_(), true};
        case TransferDetailAction::revokeApproval:
            return {QStringLiteral("images/ic_arrow_counter_clockwise.svg"), s.revoke_approval(), true};
        default:
            return {};
    }
}

struct TransferDetailButtonLook {
    QString label;
    bool filled = true;
};

TransferDetailButtonLook transferDetailButtonLook(TransferDetailAction action) {
    const core_module::S s;
    switch (action) {
        case TransferDetailAction::submitApproval:
            return {s.submit_approval()};
        case TransferDetailAction::reject:
            return {s.rejected(), false};
        case TransferDetailAction::approve:
            return {s.approved_t()};
        case TransferDetailAction::markAsCompleted:
            return {s.mark_as_completed(), false};
        case TransferDetailAction::ship:
            return {s.ship()};
        case TransferDetailAction::receive:
            return {s.receive()};
        default:
            return {};
    }
}

QWidget* transferDetailButton(const TransferDetailButtonLook& look, std::function<void()> onTap) {
    const auto& style = core_module::R::style();
    if (look.filled) {
        auto* text = new core_module::TextView(look.label, style.bodyMedium.bold().withColor(Qt::white));
        text->setAlignment(Qt::AlignCenter);
        return new core_module::TWElevatedButton(
            text, {.onTap = std::move(onTap), .height = kTransferDetailButtonHeight});
    }
    auto* text = new core_module::TextView(look.label,
                                           style.bodyMedium.bold().withColor(core_module::R::color().text1));
    text->setAlignment(Qt::AlignCenter);
    return new core_module::TWOutlineButton(
        text, {.onTap = std::move(onTap), .height = kTransferDetailButtonHeight});
}

void transferDetailClear(QLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace

Json transferDetailDocument(const TransferStockOrderDetailEntity* order) {
    const auto data =
        documentPrintData(order ? std::optional<TransferStockOrderDetailEntity>(*order) : std::nullopt);
    return data.isRight() ? data.right() : Json::object();
}

TransferStockDetailPage::TransferStockDetailPage(int64_t id, Params params, QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<TransferStockDetailBloc>(id)), params_(std::move(params)) {
    const core_module::S s;
    setObjectName(QStringLiteral("TransferStockDetailPage"));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    appBar_ = new core_module::PavuAppBar({.title = s.transfer_detail()});
    column->addWidget(appBar_);
    pageColumn_ = column;

    body_ = new QStackedWidget;
    loading_ = new QWidget;
    auto* spinner = new QVBoxLayout(loading_);
    spinner->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    body_->addWidget(loading_);
    column->addWidget(body_, 1);

    bottomBar_ = new QWidget;
    bottomBar_->setObjectName(QStringLiteral("transferDetailBottomBar"));
    bottomBar_->setAttribute(Qt::WA_StyledBackground);
    bottomBar_->setStyleSheet(QStringLiteral("#transferDetailBottomBar { background: white; }"));
    buttonRow_ = new QHBoxLayout(bottomBar_);
    buttonRow_->setContentsMargins(16, 8, 16, 8);
    buttonRow_->setSpacing(8);
    bottomBar_->setMinimumHeight(kTransferDetailButtonHeight + 16);
    column->addWidget(bottomBar_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(page));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const TransferStockDetailState& state) { render(state); });
}

TransferStockDetailPage::~TransferStockDetailPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* TransferStockDetailPage::loadingView() const {
    return body_->currentWidget() == loading_ ? loading_ : nullptr;
}

QWidget* TransferStockDetailPage::failedView() const {
    return failed_ && body_->currentWidget() == failed_ ? failed_ : nullptr;
}

bool TransferStockDetailPage::showsState(const TransferStockDetailState& state) const {
    return scroll_ && body_->currentWidget() == scroll_ && shownOrder_ == state.data &&
           shownSource_ == state.sourceGoodsStock && shownDestination_ == state.destinationGoodsStock;
}

void TransferStockDetailPage::render(const TransferStockDetailState& state) {
    renderBars(state);
    renderBody(state);
}

void TransferStockDetailPage::renderBars(const TransferStockDetailState& state) {
    const core_module::S s;
    const auto& order = state.data;
    const auto examine = order && order->form ? order->form->examine : std::nullopt;
    offer_ = transferDetailOffer(examine, transferDetailPermission());
    if (shownOffer_ == offer_) return;
    shownOffer_ = offer_;

    // the bar places its actions when it is laid out: a new set comes with a new bar
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(0);
    edit_ = nullptr;
    more_ = nullptr;
    QPointer<TransferStockDetailPage> self(this);
    if (offer_.edit) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"), {.onTap = [self] {
                                                    if (self) self->edit();
                                                }});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(s.edit());
        actionRow->addWidget(edit_);
    }
    if (offer_.more) {
        more_ = new core_module::CustomPopup(
            new core_module::AssetImage(QStringLiteral("images/ic_v_more.svg"), {24, 24}),
            {.contentBuilder = [self](core_module::CustomPopup::Close close) -> QWidget* {
                 return self ? self->buildMenu(std::move(close)) : new QWidget;
             },
             .contentWidth = 200});
        more_->setObjectName(QStringLiteral("transferDetailMore"));
        more_->setAccessibleName(s.more());
        actionRow->addWidget(more_);
    }
    actionRow->addSpacing(4);
    auto* bar =
        new core_module::PavuAppBar({.title = s.transfer_detail(), .actions = QList<QWidget*>{actions}});
    delete pageColumn_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;

    transferDetailClear(buttonRow_);
    buttons_.clear();
    for (const auto action : offer_.buttons) {
        auto* button = transferDetailButton(transferDetailButtonLook(action), [self, action] {
            if (self) self->act(action);
        });
        buttons_.push_back(button);
        buttonRow_->addWidget(button, 1);
    }
}

QWidget* TransferStockDetailPage::buildMenu(std::function<QCoro::Task<>()> close) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("transferDetailMenu"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 4, 12, 4);
    column->setSpacing(0);
    QPointer<TransferStockDetailPage> self(this);
    for (const auto action : offer_.menu) {
        const auto entry = transferDetailMenuEntry(action);
        const auto& style = core_module::R::style();
        const QColor colour = entry.red ? kTransferDetailMenuRed : core_module::R::color().text1;
        auto* item = new core_module::IconsLabel(entry.icon, entry.label,
                                                 {.iconColor = colour,
                                                  .style = style.bodyMedium.withColor(colour),
                                                  .onTap = [self, close, action] {
                                                      auto closing = close();
                                                      (void)closing;  // fades out by itself
                                                      if (self) self->act(action);
                                                  }});
        item->setFixedHeight(core_module::kMinTouchTarget);
        column->addWidget(item);
    }
    return card;
}

void TransferStockDetailPage::renderBody(const TransferStockDetailState& state) {
    if (state.isLoading || (!state.errMsg && !state.data)) {
        body_->setCurrentWidget(loading_);
        return;
    }
    if (state.errMsg) {
        const QString message = QString::fromStdString(*state.errMsg);
        auto* shown = qobject_cast<core_module::ListEmptyView*>(failed_);
        if (!shown || shown->text() != message) {
            if (failed_) {
                body_->removeWidget(failed_);
                failed_->deleteLater();
            }
            failed_ = new core_module::ListEmptyView({.text = message});
            body_->addWidget(failed_);
        }
        body_->setCurrentWidget(failed_);
        return;
    }
    const bool showPrice = transferDetailPermission().has(QStringLiteral("transfer_price"));
    if (!scroll_ || state.data != shownOrder_ || state.sourceGoodsStock != shownSource_ ||
        state.destinationGoodsStock != shownDestination_ || shownPrice_ != showPrice)
        buildContent(state, showPrice);
    body_->setCurrentWidget(scroll_);
}

void TransferStockDetailPage::buildContent(const TransferStockDetailState& state, bool showPrice) {
    shownOrder_ = state.data;
    shownSource_ = state.sourceGoodsStock;
    shownDestination_ = state.destinationGoodsStock;
    shownPrice_ = showPrice;
    const auto& order = *state.data;
    const auto& form = order.form;
    const auto lines = order.info.value_or(List<OrderGoodsInfoEntity>{});
    const auto examine = form ? form->examine : std::nullopt;

    int scrolled = 0;
    if (scroll_) {
        scrolled = scroll_->verticalScrollBar()->value();
        body_->removeWidget(scroll_);
        scroll_->deleteLater();
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(8);
    header_ = new TransferStockDetailHeaderMeta(form, lines);
    column->addWidget(header_);
    column->addWidget(new TransferStockDetailWarehouseCard(form ? form->outWarehouseName : std::nullopt,
                                                           form ? form->inWarehouseName : std::nullopt));
    const auto status = transferStockStatusOf(examine);
    carrier_ = nullptr;
    if ((status == TransferStockStatus::inTransit || status == TransferStockStatus::completed) &&
        order.shippingAddress) {
        carrier_ = new TransferStockDetailCarrierCard(*order.shippingAddress);
        column->addWidget(carrier_);
    }
    items_ = nullptr;
    if (!lines.empty()) {
        const auto costs = order.cost.value_or(List<TransferStockOrderDetailCost>{});
        QPointer<TransferStockDetailPage> self(this);
        // the panel keeps pointers to what it is built from: the shown copies outlive it
        items_ =
            new TransferStockDetailItemsPanel({.examine = examine,
                                               .lines = &*order.info,
                                               .expenseTotalText = core_module::MoneyFormatter::format(
                                                   QString::fromStdString(transferDetailExpenseTotal(costs))),
                                               .hasExpenseLines = !costs.empty(),
                                               .sourceGoodsStock = &shownSource_,
                                               .destinationGoodsStock = &shownDestination_,
                                               .showPrice = showPrice,
                                               .onExpensesTap =
                                                   [self] {
                                                       if (self) self->openExpenses();
                                                   },
                                               .onQtyTap =
                                                   [self](const OrderGoodsInfoEntity& line) {
                                                       if (self) self->openQuantityDetail(line);
                                                   }});
        column->addWidget(items_);
    }
    notes_ = nullptr;
    const auto note = form ? form->data : std::nullopt;
    const auto files = form ? form->file : std::nullopt;
    if (TransferStockDetailNotesPanel::shows(note, files)) {
        notes_ = new TransferStockDetailNotesPanel(note, files.value_or(List<FileEntity>{}));
        column->addWidget(notes_);
    }
    column->addSpacing(16);
    column->addStretch(1);

    scroll_ = core_module::transparentScroll(QStringLiteral("transferDetailScroll"), content_);
    body_->addWidget(scroll_);
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void TransferStockDetailPage::edit() {
    if (const auto& order = bloc_->state().data) openTransferEditor(*order);
}

void TransferStockDetailPage::act(TransferDetailAction action) {
    const core_module::S s;
    const auto order = bloc_->state().data;
    switch (action) {
        case TransferDetailAction::share:
            (void)PrintPdfHelper(params_.print)
                .share(transferDetailDocument(order.get()), kTransferDetailPrintModule);
            return;
        case TransferDetailAction::print: {
            const auto data = documentPrintData(order ? std::optional<TransferStockOrderDetailEntity>(*order)
                                                      : std::nullopt);
            if (data.isLeft()) {
                core_module::showToast(QString::fromUtf8(data.left().what()));
                return;
            }
            (void)PrintPdfHelper(params_.print).print(data.right(), kTransferDetailPrintModule);
            return;
        }
        case TransferDetailAction::remove:
            (void)confirmThen(s.confirm_delete(), action);
            return;
        case TransferDetailAction::revokeApproval:
            (void)confirmThen(s.tip_confirm_revoke_approval_transfer_stock(), action);
            return;
        case TransferDetailAction::submitApproval:
            bloc_->add(TransferStockDetailChangeStatus{0});
            return;
        case TransferDetailAction::reject:
            bloc_->add(TransferStockDetailChangeStatus{4});
            return;
        case TransferDetailAction::approve:
            bloc_->add(TransferStockDetailSubmitApprove{});
            return;
        case TransferDetailAction::markAsCompleted:
        case TransferDetailAction::ship:
        case TransferDetailAction::receive: {
            const auto navigator = transferDetailNavigator();
            if (!order || !navigator) return;
            (void)navigator->push(
                transferStockShipRoute(*order, action == TransferDetailAction::markAsCompleted));
            return;
        }
    }
}

QCoro::Task<> TransferStockDetailPage::confirmThen(QString text, TransferDetailAction action) {
    QPointer<TransferStockDetailPage> self(this);
    // after the menu's frame: the confirmation opens once the menu has gone
    QTimer frame;
    frame.setSingleShot(true);
    frame.start(0);
    co_await qCoro(&frame, &QTimer::timeout);
    const auto navigator = transferDetailNavigator();
    if (!self || !navigator) co_return;
    const core_module::PavuConfirmDialog dialog{.title = core_module::S().warning(), .content = text};
    auto showing = navigator->showDialog([dialog] { return dialog.build(); });
    const auto answer = co_await std::move(showing);
    if (!self || !answer || !answer->toBool()) co_return;
    if (action == TransferDetailAction::remove)
        self->bloc_->add(TransferStockDetailDelete{});
    else
        self->bloc_->add(TransferStockDetailRevokeApproval{});
}

void TransferStockDetailPage::openQuantityDetail(const OrderGoodsInfoEntity& line) {
    (void)TransferStockQtyDetailPage::show(TransferStockQtyDetailPage::paramsOf(line));
}

void TransferStockDetailPage::openExpenses() {
    const auto& order = bloc_->state().data;
    openTransferExpenseList(order ? order->cost.value_or(List<TransferStockOrderDetailCost>{})
                                  : std::vector<TransferStockOrderDetailCost>{},
                            config_module::Config::symbol().currencySymbol);
}

}  // namespace erp_module
