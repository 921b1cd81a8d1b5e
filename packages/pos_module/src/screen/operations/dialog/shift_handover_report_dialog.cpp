#include "pos_module/src/screen/operations/dialog/shift_handover_report_dialog.h"

#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_dialog_presentation.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

const QString kShiftReportTimePattern = QStringLiteral("MMM d, HH:mm");

QString shiftReportTime(const std::optional<QDateTime>& time) {
    if (!time || !time->isValid()) return QStringLiteral("--");
    return core_module::displayDateOrEmpty(*time, kShiftReportTimePattern);
}

QString shiftReportMoney(const std::string& amount) {
    return core_module::formatCurrency(std::string_view(amount));
}

QWidget* shiftReportBand(const std::vector<ShiftHandoverInfoItem>& cells,
                         std::vector<std::pair<QString, QLabel*>>& into) {
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("ShiftReportBand"));
    band->setStyleSheet(QStringLiteral("#ShiftReportBand { background: #F2F4F7; border-radius: 6px; }"));
    band->setFixedHeight(58);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 6, 12, 6);
    for (const auto& [label, value] : cells) {
        auto* cell = new QVBoxLayout;
        auto* title = new QLabel(label);
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* text = new QLabel(value);
        text->setAccessibleName(label);
        text->setWordWrap(true);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2);
        cell->addWidget(title);
        cell->addWidget(text);
        row->addLayout(cell, 1);
        into.emplace_back(label, text);
    }
    return band;
}

}  // namespace

bool shiftReportShowsRecord(const ShiftHandoverRecordDetailState& detail, const std::string& requestKey,
                            const std::string& handoverId) {
    return detail.requestKey == requestKey && !detail.loading && detail.record &&
           (detail.record->shiftNo == handoverId || detail.record->id == handoverId);
}

QList<QVariantMap> shiftReportPaymentRows(const ShiftHandoverRecord& record) {
    QList<QVariantMap> rows;
    const auto count =
        std::min<std::size_t>(record.paymentSummaries.size(), ShiftHandoverReportDialog::kMaxPaymentRows);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& line = record.paymentSummaries[i];
        rows << QVariantMap{
            {QStringLiteral("orderType"), shiftPaymentOrderTypeTitle(line.orderType)},
            {QStringLiteral("paymentMethod"), QString::fromStdString(line.paymentMethod)},
            {QStringLiteral("amount"), core_module::formatCurrency(std::string_view(line.amount))},
            {QStringLiteral("details"), pos_module::PosTexts::current().view()},
            {QStringLiteral("paymentOrderType"), static_cast<int>(line.orderType)},
        };
    }
    return rows;
}

ShiftHandoverReportDialog::ShiftHandoverReportDialog(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ShiftHandoverReportDialog"));
    setStyleSheet(QStringLiteral("#ShiftHandoverReportDialog { background: white; border-radius: 8px; }"));
    setAttribute(Qt::WA_StyledBackground);
    const auto host = shiftHandoverDialogHostSize();
    if (host.isValid())
        setFixedSize(std::clamp(host.width() - 48, 320, 1026), std::clamp(host.height() - 48, 360, 568));
    const auto s = pos_module::PosTexts::current();
    setAccessibleName(s.shift_handover_details());
    auto* column = core_module::columnLayout(this, {}, 0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("ShiftReportHeader"));
    header->setStyleSheet(QStringLiteral("#ShiftReportHeader { border-bottom: 1px solid #EAECF0; }"));
    header->setFixedHeight(52);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 8, 0);
    headerRow->addSpacing(40);
    auto* title = new QLabel(s.shift_handover_details());
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    headerRow->addWidget(title, 1, Qt::AlignCenter);
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setAccessibleName(s.close_t());
    close->setFixedSize(40, 40);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { closeShiftHandoverDialog(this); });
    headerRow->addWidget(close);
    column->addWidget(header);
    stack_ = new QStackedWidget;
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    stack_->addWidget(loading);
    content_ = new QWidget;
    stack_->addWidget(content_);
    column->addWidget(stack_, 1);
    auto& bloc = *params_.bloc;
    disposeBag().add(bloc.stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    render(bloc.state());
}

ShiftHandoverReportDialog::~ShiftHandoverReportDialog() {
    disposeBag().dispose();
}

bool ShiftHandoverReportDialog::showsRecord() const {
    return stack_->currentWidget() == content_;
}

QString ShiftHandoverReportDialog::cellText(const QString& label) const {
    for (const auto& [name, cell] : cells_)
        if (name == label) return cell->text();
    return {};
}

void ShiftHandoverReportDialog::render(const ShiftHandoverState& state) {
    const auto& detail = state.selectedRecordDetail;
    if (!shiftReportShowsRecord(detail, params_.requestKey, params_.handoverId)) {
        stack_->setCurrentIndex(0);
        return;
    }
    showRecord(*detail.record);
    stack_->setCurrentWidget(content_);
}

void ShiftHandoverReportDialog::showRecord(const ShiftHandoverRecord& record) {
    const auto s = pos_module::PosTexts::current();
    delete content_->layout();
    qDeleteAll(content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    cells_.clear();
    auto* column = core_module::columnLayout(content_, {16, 16, 16, 16}, 16);
    const auto section = [&](const QString& title, QWidget* band) {
        auto* label = new QLabel(title);
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        column->addWidget(label);
        column->addWidget(band);
    };
    section(s.basic_information(), shiftReportBand(shiftRecordBasicItems(record, &shiftReportTime), cells_));
    auto cash = shiftRecordCashItems(record, &shiftReportMoney);
    cash.push_back({s.reason(), core_module::textOrDashes(record.varianceReason)});
    section(s.details(), shiftReportBand(cash, cells_));
    const auto textColumn = [](const QString& title, const char* field, qreal width) {
        return core_module::PavuTableColumn{
            .title = title, .field = QString::fromLatin1(field), .width = width};
    };
    auto details = textColumn(s.details(), "details", 244);
    details.cellBuilder = [this](int, const core_module::PavuTableRow& row, auto) -> QWidget* {
        auto* link = new QPushButton(row.value(QStringLiteral("details")).toString());
        link->setAccessibleName(row.value(QStringLiteral("details")).toString() + QLatin1Char(' ') +
                                row.value(QStringLiteral("orderType")).toString() + QLatin1Char(' ') +
                                row.value(QStringLiteral("paymentMethod")).toString());
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: #12B76A; text-align: left;"));
        connect(link, &QPushButton::clicked, this, [this, row] { tapDetails(row); });
        return link;
    };
    shownId_ = record.id;
    table_ = new core_module::PavuTable(
        {.columns = {textColumn(s.order_type(), "orderType", 245),
                     textColumn(s.payment_method(), "paymentMethod", 244),
                     textColumn(s.amount(), "amount", 245), std::move(details)},
         .rows = shiftReportPaymentRows(record),
         .emptyView = new core_module::ListEmptyView({.text = s.nothing_to_see_here()})});
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ShiftReportTableBox"));
    box->setStyleSheet(QStringLiteral("#ShiftReportTableBox { border: 1px solid #EAECF0; }"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(1, 1, 1, 1);
    boxColumn->addWidget(table_);
    column->addWidget(box, 1);
}

void ShiftHandoverReportDialog::tapDetails(const QVariantMap& row) {
    const auto method = row.value(QStringLiteral("paymentMethod")).toString().toStdString();
    const bool order = row.value(QStringLiteral("paymentOrderType")).toInt() ==
                       static_cast<int>(ShiftPaymentOrderType::retailOrder);
    const auto& show = order ? params_.onShowOrderDetails : params_.onShowRefundDetails;
    if (show) show(shownId_, method);
}

QCoro::Task<> showShiftHandoverReportDialog(ShiftHandoverReportDialog::Params params) {
    auto presenting = presentShiftHandoverDialog(new ShiftHandoverReportDialog(std::move(params)));
    co_await std::move(presenting);
}

}  // namespace pos_module
