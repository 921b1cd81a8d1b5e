#pragma once

#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QDateTime>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
struct PavuCalendarResult;
}

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class GoodsWarehouseBloc;
class TransferStockDateRangeRow;

// "Filter" of the delivery list: customers, warehouses, the date range and the shipping, invoice and
// payment chips. It edits a copy of the list's filters; Reset clears the copy, Confirm hands it over
// and closes, any other close discards it. Its warehouse list is its own, released with it.
class DeliveryListFilterBottomSheet : public ErpFilterSheet<DeliveryListFilterSnapshot> {
    Q_OBJECT
public:
    using Handed = std::function<void(std::shared_ptr<const DeliveryListFilterSnapshot>)>;

    DeliveryListFilterBottomSheet(const DeliveryListFilterSnapshot& snapshot, Handed onConfirm,
                                  QWidget* parent = nullptr);
    ~DeliveryListFilterBottomSheet() override;

    // In its sheet frame with the Reset and Confirm footer, over the current page; the list hears
    // only of a confirm.
    static void show(const DeliveryListFilterSnapshot& snapshot, Handed onConfirm);

    void selectCustomer();
    void selectWarehouse();
    void openDatePicker();
    // A pick of the calendar; none (dismissed) keeps the days.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick);

    QString customerText() const;
    QString warehouseText() const;
    zu_devora_zar::SingleGestureDetector* customerRow() const { return customerRow_; }
    zu_devora_zar::SingleGestureDetector* warehouseRow() const { return warehouseRow_; }
    TransferStockDateRangeRow* dateRow() const { return dates_; }
    PavuChipSelector<int64_t>* shippingChips() const { return shipping_; }
    PavuChipSelector<int64_t>* invoiceChips() const { return invoice_; }
    PavuChipSelector<int64_t>* paymentChips() const { return payment_; }
    const std::shared_ptr<GoodsWarehouseBloc>& warehouseBloc() const { return warehouseBloc_; }

private:
    using StatusField = std::optional<std::vector<int64_t>> DeliveryListFilterSnapshot::*;
    zu_devora_zar::SingleGestureDetector* selectorRow(const QString& label, std::function<void()> onTap);
    PavuChipSelector<int64_t>* chipGroup(const QString& title, std::vector<QString> labels, bool multiSelect,
                                         StatusField field);
    void render() override;
    void clear() override;

    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;

    zu_devora_zar::SingleGestureDetector* customerRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* warehouseRow_ = nullptr;
    TransferStockDateRangeRow* dates_ = nullptr;
    PavuChipSelector<int64_t>* shipping_ = nullptr;
    PavuChipSelector<int64_t>* invoice_ = nullptr;
    PavuChipSelector<int64_t>* payment_ = nullptr;
};

}  // namespace erp_module
