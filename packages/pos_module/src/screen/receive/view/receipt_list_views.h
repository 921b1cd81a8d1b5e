#pragma once

#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/receipt_status.h"
#include "pos_module/src/screen/receive/model/receipt_model.h"
#include "pos_module/src/ui/filter_field_box.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace core_module {
class PavuInputDropMenu;
class PrimaryTextField;
class TextView;
}  // namespace core_module

namespace pos_module {

struct ReceiptTableColumn;

// Whether the signed-in user may receive transfer orders ("transfer_receive").
bool userMayReceiveTransfers();

// The receiving table's columns over the bloc's column list: text cells with their tooltips,
// the status badge with its discrepancy mark and the action text.
core_module::PlutoColumnList receiptListPlutoColumns(const std::vector<ReceiptTableColumn>& columns,
                                                     bool mayReceive);
QWidget* receiptStatusCell(const QString& cellText);
QWidget* receiptOperationCell(const QString& code, bool mayReceive);

// One count of the statistics strip: the icon in its coloured box, the title and the count.
class ReceiptStatisticsSubView : public QWidget {
    Q_OBJECT
public:
    ReceiptStatisticsSubView(QString title, QString icon, QColor iconColor, QWidget* parent = nullptr);
    void setCount(int64_t count);
    QString countText() const;

private:
    core_module::TextView* count_ = nullptr;
};

using ReceiptFilterSearch =
    std::function<void(QString keyword, std::optional<data_module::ReceiptStatus> status,
                       std::optional<QDate> start, std::optional<QDate> end)>;

// The filter card: the transfer number (searched 500 ms after the last key), the status menu
// without draft and rejected, the date range with its clear icon, and refresh.
class ReceiptListFilterView : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptListFilterView(ReceiptFilterSearch onSearch,
                                   zq_extensions_kit::DebounceOptions debounce = {},
                                   QWidget* parent = nullptr);

    core_module::PrimaryTextField* keywordField() const { return keyword_; }
    core_module::PavuInputDropMenu* statusMenu() const { return statusMenu_; }
    QLabel* statusText() const { return statusText_; }
    QLabel* dateText() const { return dates_.text; }
    QWidget* dateField() const { return dates_.field; }
    QWidget* clearDatesButton() const { return dates_.clear; }
    QWidget* refreshButton() const { return refresh_; }

    // The menu's item by its position: 0 All, then submitted, approved, in transit, completed.
    void chooseStatus(int index);
    void chooseDates(std::optional<QDate> start, std::optional<QDate> end);

private:
    void onSearch();
    void render();
    QCoro::Task<> pickDates();

    ReceiptFilterSearch onSearch_;
    std::function<void()> onSearchDebounce_;
    core_module::PrimaryTextField* keyword_ = nullptr;
    core_module::PavuInputDropMenu* statusMenu_ = nullptr;
    QLabel* statusText_ = nullptr;
    FilterDateField dates_;
    QWidget* refresh_ = nullptr;
    std::optional<data_module::ReceiptStatus> status_;
    std::optional<QDate> startTime_;
    std::optional<QDate> endTime_;
};

// One order of the narrow lists: date and status chip, number and quantities, and for an order in
// transit "Receive" (or "View Details" without the right). A tap anywhere calls onTap.
class ReceiptListCell : public QWidget {
    Q_OBJECT
public:
    ReceiptListCell(ReceiptModel model, bool mayReceive, std::function<void(const ReceiptModel&)> onTap,
                    QWidget* parent = nullptr);

    // Null unless the order is in transit.
    QWidget* actionButton() const { return action_; }

private:
    QWidget* action_ = nullptr;
};

}  // namespace pos_module
