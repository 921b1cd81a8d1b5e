#include "pos_module/src/screen/operations/view/shift_handover_history_tab.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

std::optional<std::string> shiftHistoryText(const QLineEdit* field) {
    const auto text = field->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

QString shiftHistoryDate(const std::optional<QDateTime>& date) {
    if (!date) return QStringLiteral("--");
    const auto text = core_module::formatDateOrEmpty(
        *date, config_module::Config::symbol().dateTimeFormat + QStringLiteral(" hh:mm:ss"));
    return text.isEmpty() ? QStringLiteral("--") : text;
}

}  // namespace

ShiftHandoverHistoryTab::ShiftHandoverHistoryTab(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 std::function<void(const std::string&)> onViewRecord,
                                                 QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), onViewRecord_(std::move(onViewRecord)) {
    setObjectName(QStringLiteral("ShiftHandoverHistoryTab"));
    const auto s = core_module::S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    keyword_ = new QLineEdit;
    keyword_->setPlaceholderText(s.shift_no());
    keyword_->setAccessibleName(s.shift_no());
    keyword_->setMaxLength(500);
    keyword_->setClearButtonEnabled(true);
    cashier_ = new QLineEdit;
    cashier_->setPlaceholderText(s.cashier());
    cashier_->setAccessibleName(s.cashier());
    cashier_->setMaxLength(500);
    cashier_->setClearButtonEnabled(true);
    for (auto* field : {keyword_, cashier_}) {
        field->setFixedHeight(40);
        filters->addWidget(field, 1);
        connect(field, &QLineEdit::textEdited, this, &ShiftHandoverHistoryTab::onFieldEdited);
    }
    auto* search = new QPushButton(s.filter());
    connect(search, &QPushButton::clicked, this, [this] {
        searchTimer_->stop();
        if (!bloc_->isClosed()) bloc_->add(ShiftRecordSearchRequested{});
    });
    filters->addWidget(search);
    column->addLayout(filters);

    // the tab's own timer: it stops with the tab
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchDelayMs);
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        if (!bloc_->isClosed()) bloc_->add(ShiftRecordSearchRequested{bloc_->state().filter});
    });

    const QStringList headers{s.shift_no(),    s.cashier(),       s.opening_cash(), s.expected_cash(),
                              s.actual_cash(), s.cash_variance(), s.order_amount(), s.orders_qty(),
                              s.opened_time(), s.handover_time(), s.operations()};
    table_ = new QTableWidget(0, headers.size());
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(table_, 1);

    auto* pager = new QHBoxLayout;
    pager->addStretch(1);
    previous_ = new QPushButton(s.previous_t());
    next_ = new QPushButton(s.next());
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (!bloc_->isClosed()) bloc_->add(ShiftRecordPageChanged{bloc_->state().pageIndex - 1});
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (!bloc_->isClosed()) bloc_->add(ShiftRecordPageChanged{bloc_->state().pageIndex + 1});
    });
    pager->addWidget(previous_);
    pager->addWidget(next_);
    column->addLayout(pager);
}

void ShiftHandoverHistoryTab::onFieldEdited() {
    if (bloc_->isClosed()) return;
    auto filter = bloc_->state().filter;
    filter.keyword = shiftHistoryText(keyword_);
    filter.cashierName = shiftHistoryText(cashier_);
    bloc_->add(ShiftRecordFilterChanged{filter});
    searchTimer_->start();  // a burst of keys searches once, after the last
}

void ShiftHandoverHistoryTab::render(const ShiftHandoverState& state) {
    const auto s = core_module::S::current();
    table_->setRowCount(static_cast<int>(state.records.size()));
    for (int row = 0; row < static_cast<int>(state.records.size()); ++row) {
        const auto& record = state.records[row];
        const QString cells[] = {
            QString::fromStdString(record.shiftNo),
            QString::fromStdString(record.cashierName),
            core_module::formatCurrency(record.openingCash),
            core_module::formatCurrency(record.expectedCash()),
            core_module::formatCurrency(record.actualCash),
            core_module::formatCurrency(record.cashVariance()),
            core_module::formatCurrency(record.orderAmount),
            QString::number(record.orderCount),
            shiftHistoryDate(record.openedTime),
            shiftHistoryDate(record.handoverTime),
        };
        for (int column = 0; column < 10; ++column) {
            const auto text = cells[column].isEmpty() ? QStringLiteral("--") : cells[column];
            table_->setItem(row, column, new QTableWidgetItem(text));
        }
        auto* view = new QPushButton(s.view());
        view->setFlat(true);
        view->setAccessibleName(s.view() + QLatin1Char(' ') + QString::fromStdString(record.shiftNo));
        connect(view, &QPushButton::clicked, this, [this, id = record.id] {
            if (onViewRecord_) onViewRecord_(id);
        });
        table_->setCellWidget(row, 10, view);
    }
    const bool loading = state.dataStatus == DataLoadingStatus::loading;
    previous_->setEnabled(!loading && state.pageIndex > 1);
    next_->setEnabled(!loading && state.hasMoreData);
}

}  // namespace pos_module
