#include "pos_module/src/screen/operations/dialog/shift_handover_detail_dialog.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_dialog_presentation.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

QString shiftDetailTime(const QDateTime& time) {
    const auto pattern = core_module::withTimeOfDay(config_module::Config::symbol().dateTimeFormat);
    return core_module::displayDateOrEmpty(time, pattern);
}

template <class Detail>
void shiftDetailAddLines(ShiftDetailLines& into, const std::vector<Detail>& details, bool withSyncStatus) {
    const auto s = pos_module::PosTexts::current();
    (void)withSyncStatus;  // refunds have no sync status
    for (const auto& line : details) {
        QVariantMap row{
            {QStringLiteral("no"), QString::fromStdString(line.number)},
            {QStringLiteral("paymentMethod"), QString::fromStdString(line.paymentMethod)},
            {QStringLiteral("amount"), core_module::formatCurrency(std::string_view(line.amount))},
            {QStringLiteral("createTime"), shiftDetailTime(line.time)}};
        if constexpr (requires { line.synced; }) {
            if (withSyncStatus)
                row.insert(QStringLiteral("syncStatus"), line.synced ? s.synced() : s.not_synced());
        }
        into.rows << row;
        into.amounts.push_back(line.amount);
    }
}

bool shiftDetailRecordMatches(const ShiftHandoverRecord& record, const std::string& handoverId) {
    return record.shiftNo == handoverId || record.id == handoverId;
}

std::vector<core_module::PavuTableColumn> shiftDetailColumns(bool isRetailOrder) {
    const auto s = pos_module::PosTexts::current();
    const auto column = [](const QString& title, const char* field, qreal width) {
        return core_module::PavuTableColumn{
            .title = title, .field = QString::fromLatin1(field), .width = width};
    };
    std::vector<core_module::PavuTableColumn> columns{
        column(isRetailOrder ? s.retail_order_no() : s.refund_no(), "no", 200),
        column(s.payment_method(), "paymentMethod", 150), column(s.amount(), "amount", 150),
        column(s.create_time(), "createTime", 150)};
    if (isRetailOrder) columns.push_back(column(s.sync_status(), "syncStatus", 100));
    return columns;
}

}  // namespace

ShiftDetailLines shiftDetailLines(const ShiftHandoverState& state, const std::string& requestKey,
                                  bool isRetailOrder) {
    ShiftDetailLines lines;
    if (isRetailOrder) {
        const auto& part = state.retailOrderDetails;
        if (part.requestKey != requestKey) return lines;
        lines.loading = part.loading;
        shiftDetailAddLines(lines, part.details, true);
    } else {
        const auto& part = state.refundDetails;
        if (part.requestKey != requestKey) return lines;
        lines.loading = part.loading;
        shiftDetailAddLines(lines, part.details, false);
    }
    return lines;
}

QString shiftDetailSubtitle(const ShiftHandoverState& state, const std::string& handoverId) {
    if (state.currentShift && shiftDetailRecordMatches(*state.currentShift, handoverId))
        return QString::fromStdString(state.currentShift->shiftNo);
    for (const auto& record : state.records)
        if (shiftDetailRecordMatches(record, handoverId)) return QString::fromStdString(record.shiftNo);
    return QString::fromStdString(handoverId);
}

std::string shiftDetailTotal(const std::vector<std::string>& amounts) {
    core_module::CalculatorCore sum("0");
    for (const auto& amount : amounts) sum.add(amount);
    return core_module::roundDecimalText(sum.exactText(), sum.scale());
}

ShiftHandoverDetailDialog::ShiftHandoverDetailDialog(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ShiftHandoverDetailDialog"));
    setStyleSheet(QStringLiteral("#ShiftHandoverDetailDialog { background: white; border-radius: 8px; }"));
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(params_.title);
    const auto host = shiftHandoverDialogHostSize();
    if (host.isValid())
        setFixedSize(std::clamp(host.width() - 48, 320, 786), std::min(416, host.height() - 48));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {16, 8, 8, 16}, 12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(params_.title);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    titles->addWidget(title);
    subtitle_ = new QLabel;
    subtitle_->setStyleSheet(QStringLiteral("color: #667085;"));
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setAccessibleName(s.close_t());
    close->setFixedSize(40, 40);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { closeShiftHandoverDialog(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    stack_ = new QStackedWidget;
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    stack_->addWidget(loading);
    auto* shown = new QWidget;
    auto* shownColumn = core_module::columnLayout(shown, {0, 0, 8, 0}, 16);
    lines_ = new QStackedWidget;
    lines_->setObjectName(QStringLiteral("ShiftDetailLinesBox"));
    lines_->setStyleSheet(QStringLiteral("#ShiftDetailLinesBox { border: 1px solid #EAECF0; }"));
    table_ = new core_module::PavuTable({.columns = shiftDetailColumns(params_.isRetailOrder)});
    empty_ = new EmptyPage(24, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    lines_->addWidget(table_);
    lines_->addWidget(empty_);
    shownColumn->addWidget(lines_, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(s.total()));
    totalRow->addStretch(1);
    total_ = new QLabel;
    total_->setAccessibleName(s.total());
    total_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    totalRow->addWidget(total_);
    shownColumn->addLayout(totalRow);
    stack_->addWidget(shown);
    column->addWidget(stack_, 1);

    auto& bloc = *params_.bloc;
    disposeBag().add(bloc.stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    render(bloc.state());
}

ShiftHandoverDetailDialog::~ShiftHandoverDetailDialog() {
    disposeBag().dispose();
}

bool ShiftHandoverDetailDialog::isLoading() const {
    return stack_->currentIndex() == 0;
}

bool ShiftHandoverDetailDialog::showsEmptyPage() const {
    return !isLoading() && lines_->currentWidget() == empty_;
}

QString ShiftHandoverDetailDialog::subtitle() const {
    return subtitle_->text();
}

QString ShiftHandoverDetailDialog::totalText() const {
    return total_->text();
}

void ShiftHandoverDetailDialog::render(const ShiftHandoverState& state) {
    subtitle_->setText(shiftDetailSubtitle(state, params_.handoverId));
    const auto lines = shiftDetailLines(state, params_.requestKey, params_.isRetailOrder);
    if (lines.loading) {
        stack_->setCurrentIndex(0);
        return;
    }
    table_->setRows(lines.rows);
    lines_->setCurrentWidget(lines.rows.isEmpty() ? static_cast<QWidget*>(empty_) : table_);
    total_->setText(core_module::formatCurrency(shiftDetailTotal(lines.amounts)));
    stack_->setCurrentIndex(1);
}

QCoro::Task<> showShiftHandoverDetailDialog(ShiftHandoverDetailDialog::Params params) {
    auto presenting = presentShiftHandoverDialog(new ShiftHandoverDetailDialog(std::move(params)));
    co_await std::move(presenting);
}

}  // namespace pos_module
