#include "pos_module/src/screen/operations/layout/shift_handover_desk_layout.h"

#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_detail_dialog.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_report_dialog.h"
#include "pos_module/src/screen/operations/view/shift_handover_current_shift_tab.h"
#include "pos_module/src/screen/operations/view/shift_handover_history_tab.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace pos_module {

ShiftHandoverDeskLayout::ShiftHandoverDeskLayout(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("ShiftHandoverDeskLayout"));
    setStyleSheet(QStringLiteral("#ShiftHandoverDeskLayout { background: #F2F4F7; }"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 8);
    auto* bar = new QWidget;
    bar->setFixedHeight(49);
    bar->setStyleSheet(QStringLiteral("background: white;"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 0);
    currentButton_ = new QPushButton(s.current_shift());
    historyButton_ = new QPushButton(s.shift_history());
    for (auto* button : {currentButton_, historyButton_}) {
        button->setFlat(true);
        button->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
        row->addWidget(button, 0, Qt::AlignBottom);
    }
    row->addStretch(1);
    connect(currentButton_, &QPushButton::clicked, this, &ShiftHandoverDeskLayout::showCurrentTab);
    connect(historyButton_, &QPushButton::clicked, this, &ShiftHandoverDeskLayout::showHistoryTab);
    column->addWidget(bar);
    stack_ = new QStackedWidget;
    current_ = new ShiftHandoverCurrentShiftTab(
        {.bloc = bloc_,
         .onShowOrderDetails = [this](const std::string& id) { showOrderDetails(id); },
         .onShowRefundDetails = [this](const std::string& id) { showRefundDetails(id); }});
    history_ = new ShiftHandoverHistoryTab(bloc_, [this](const std::string& id) { showRecordDetail(id); });
    stack_->addWidget(current_);
    stack_->addWidget(history_);
    column->addWidget(stack_, 1);
    disposeBag().add(bloc_->stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    renderTabs();
}

ShiftHandoverDeskLayout::~ShiftHandoverDeskLayout() {
    disposeBag().dispose();
}

std::string ShiftHandoverDeskLayout::nextRequestKey() {
    ++requestCounter_;
    const int64_t micros = clock_ ? clock_()
                                  : std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    return std::to_string(micros) + "-" + std::to_string(requestCounter_);
}

void ShiftHandoverDeskLayout::showOrderDetails(const std::string& handoverId,
                                               std::optional<std::string> paymentMethod) {
    showDetails(true, handoverId, std::move(paymentMethod));
}

void ShiftHandoverDeskLayout::showRefundDetails(const std::string& handoverId,
                                                std::optional<std::string> paymentMethod) {
    showDetails(false, handoverId, std::move(paymentMethod));
}

void ShiftHandoverDeskLayout::showDetails(bool retailOrders, const std::string& handoverId,
                                          std::optional<std::string> paymentMethod) {
    if (bloc_->isClosed()) return;
    auto key = nextRequestKey();
    if (retailOrders)
        bloc_->add(ShiftRetailOrderDetailsRequested{
            .handoverId = handoverId, .requestKey = key, .paymentMethod = std::move(paymentMethod)});
    else
        bloc_->add(ShiftRefundDetailsRequested{
            .handoverId = handoverId, .requestKey = key, .paymentMethod = std::move(paymentMethod)});
    const auto s = pos_module::PosTexts::current();
    auto shown =
        showShiftHandoverDetailDialog({.bloc = bloc_,
                                       .title = retailOrders ? s.order_details() : s.refund_details(),
                                       .handoverId = handoverId,
                                       .requestKey = std::move(key),
                                       .isRetailOrder = retailOrders});
    (void)shown;  // runs on by itself until the dialog closes
}

void ShiftHandoverDeskLayout::showRecordDetail(const std::string& handoverId) {
    if (bloc_->isClosed()) return;
    auto key = nextRequestKey();
    bloc_->add(ShiftRecordDetailRequested{.handoverId = handoverId, .requestKey = key});
    QPointer<ShiftHandoverDeskLayout> self(this);
    const auto viewing = [self](bool orders) {
        return [self, orders](const std::string& id, const std::string& method) {
            if (self) self->showDetails(orders, id, method);
        };
    };
    auto shown = showShiftHandoverReportDialog({.bloc = bloc_,
                                                .handoverId = handoverId,
                                                .requestKey = std::move(key),
                                                .onShowOrderDetails = viewing(true),
                                                .onShowRefundDetails = viewing(false)});
    (void)shown;  // runs on by itself until the dialog closes
}

void ShiftHandoverDeskLayout::showHistoryTab() {
    if (!showHistory_ && !bloc_->isClosed()) bloc_->add(ShiftRecordSearchRequested{});
    showHistory_ = true;
    renderTabs();
}

void ShiftHandoverDeskLayout::showCurrentTab() {
    showHistory_ = false;
    renderTabs();
}

void ShiftHandoverDeskLayout::renderTabs() {
    stack_->setCurrentWidget(showHistory_ ? static_cast<QWidget*>(history_) : current_);
    const auto style = [](bool selected) {
        return selected ? QStringLiteral(
                              "font-weight: bold; background: #ECFDF3; border-top-left-radius: 6px; "
                              "border-top-right-radius: 6px; padding: 8px 16px;")
                        : QStringLiteral("padding: 8px 16px;");
    };
    currentButton_->setStyleSheet(style(!showHistory_));
    historyButton_->setStyleSheet(style(showHistory_));
}

void ShiftHandoverDeskLayout::render(const ShiftHandoverState& state) {
    current_->render(state);
    history_->render(state);
}

}  // namespace pos_module
