#pragma once

#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class TextView;
struct PavuCalendarResult;
}  // namespace core_module

namespace erp_module {

class GoodsWarehouseBloc;

// The filter values between the transfer list and its sheet.
struct TransferStockFilterBottomSheetData {
    std::optional<WarehouseEntity> sourceWarehouse;
    std::optional<WarehouseEntity> destinationWarehouse;
    std::optional<QDateTime> startDateTime;
    std::optional<QDateTime> endDateTime;
    std::optional<TransferStockStatus> status;
    std::optional<UserElectEntity> userElect;
    bool operator==(const TransferStockFilterBottomSheetData&) const = default;
};

// A date of the range: centred, at most two lines, in a bordered white box; taps as a whole.
class TransferStockDateBox : public QWidget {
    Q_OBJECT
public:
    TransferStockDateBox(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    // The date in the company's format, or "--".
    void setDate(const std::optional<QDateTime>& date);
    QString text() const;

private:
    core_module::TextView* text_ = nullptr;
};

// Both date boxes at the same width with "To" between them.
class TransferStockDateRangeRow : public QWidget {
    Q_OBJECT
public:
    TransferStockDateRangeRow(std::function<void()> onTap, QWidget* parent = nullptr);
    void setRange(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);
    TransferStockDateBox* startBox() const { return start_; }
    TransferStockDateBox* endBox() const { return end_; }

private:
    TransferStockDateBox* start_ = nullptr;
    TransferStockDateBox* end_ = nullptr;
};

// "Filter" of the transfer list: both warehouses, the date range, the status chips and the creator.
// It edits a copy; Reset clears the copy, Confirm hands it over and closes, any other close
// discards it.
class TransferStockFilterBottomSheet : public ErpFilterSheet<TransferStockFilterBottomSheetData> {
    Q_OBJECT
public:
    TransferStockFilterBottomSheet(TransferStockFilterBottomSheetData data, Confirm onConfirm,
                                   QWidget* parent = nullptr);
    ~TransferStockFilterBottomSheet() override;

    // In its sheet frame with the Reset and Confirm footer, over the current page.
    static void show(TransferStockFilterBottomSheetData data, Confirm onConfirm);

    void pickSource();
    void pickDestination();
    void pickCreator();
    void pickDates();
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick);

    QWidget* sourceRow() const { return sourceRow_; }
    QWidget* destinationRow() const { return destinationRow_; }
    QWidget* creatorRow() const { return creatorRow_; }
    QString sourceText() const;
    QString destinationText() const;
    QString creatorText() const;
    TransferStockDateRangeRow* dateRow() const { return dates_; }
    PavuChipSelector<int>* statusChips() const { return status_; }
    const std::shared_ptr<GoodsWarehouseBloc>& warehouseBloc() const { return warehouses_; }

private:
    QWidget* pickerRow(const QString& label, core_module::TextView** value, std::function<void()> onTap);
    void pickWarehouse(bool source);
    void render() override;

    std::shared_ptr<GoodsWarehouseBloc> warehouses_;
    QWidget* sourceRow_ = nullptr;
    QWidget* destinationRow_ = nullptr;
    QWidget* creatorRow_ = nullptr;
    core_module::TextView* sourceValue_ = nullptr;
    core_module::TextView* destinationValue_ = nullptr;
    core_module::TextView* creatorValue_ = nullptr;
    TransferStockDateRangeRow* dates_ = nullptr;
    PavuChipSelector<int>* status_ = nullptr;
};

}  // namespace erp_module
