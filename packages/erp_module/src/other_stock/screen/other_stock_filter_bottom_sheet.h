#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class PavuInputSelector;
class TextView;
struct PavuCalendarResult;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class GoodsWarehouseBloc;

// "Filter" of the other stock list: the party (suppliers of a stock-in list, customers of a
// stock-out list), warehouses, date range, business type and approval status. It edits a copy;
// Reset empties the copy (keyword included), Confirm hands it over and closes, any other close
// discards it. Its warehouse list loads at once and goes with the sheet.
class OtherStockFilterBottomSheet : public ErpFilterSheet<OtherStockFilterData> {
    Q_OBJECT
public:
    OtherStockFilterBottomSheet(OtherStockDocumentType type, OtherStockFilterData filter, Confirm onConfirm,
                                QWidget* parent = nullptr);
    ~OtherStockFilterBottomSheet() override;

    // A scroll-controlled modal sheet over the current page; completes when it closes.
    static QCoro::Task<> show(OtherStockDocumentType type, OtherStockFilterData filter, Confirm onConfirm);

    void selectParty();
    void selectWarehouse();
    void pickDateRange();
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick);
    void chooseCustomers(std::vector<CustomerEntity> customers);
    void chooseSuppliers(std::vector<SupplierRecordEntity> suppliers);
    void chooseWarehouses(std::vector<WarehouseEntity> warehouses);

    QString partyText() const;
    QString warehouseText() const;
    QString startDateText() const;
    QString endDateText() const;
    QWidget* partyRow() const;
    QWidget* warehouseRow() const;
    QWidget* dateRow() const { return dateRow_; }
    PavuChipSelector<int>* typeChips() const { return typeChips_; }
    PavuChipSelector<int>* approvalChips() const { return approvalChips_; }
    const std::shared_ptr<GoodsWarehouseBloc>& warehouseBloc() const { return warehouseBloc_; }

private:
    void render() override;
    void clear() override;

    OtherStockDocumentType type_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    zu_devora_zar::SingleGestureDetector* partyRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* warehouseRow_ = nullptr;
    QWidget* dateRow_ = nullptr;
    core_module::TextView* startDate_ = nullptr;
    core_module::TextView* endDate_ = nullptr;
    PavuChipSelector<int>* typeChips_ = nullptr;
    PavuChipSelector<int>* approvalChips_ = nullptr;
};

}  // namespace erp_module
