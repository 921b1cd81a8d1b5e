#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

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
struct DeliveryListFilterSnapshot;
template <class T>
class PavuChipSelector;

// "Filter" of the delivery list: customers, warehouses, the date range and the shipping, invoice and
// payment chips. It edits a copy of the list's filters; Reset clears the copy, Confirm hands it over
// and closes, any other close discards it. Its warehouse list is its own, released with it.
class DeliveryListFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(std::shared_ptr<const DeliveryListFilterSnapshot>)>;

    DeliveryListFilterBottomSheet(const DeliveryListFilterSnapshot& snapshot, Confirm onConfirm,
                                  QWidget* parent = nullptr);
    ~DeliveryListFilterBottomSheet() override;

    // In its sheet frame with the Reset and Confirm footer, over the current page; the list hears
    // only of a confirm.
    static void show(const DeliveryListFilterSnapshot& snapshot, Confirm onConfirm);

    // The choices now, as Confirm would hand them over.
    DeliveryListFilterSnapshot choices() const;
    void reset();
    void confirm();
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
    using StatusField = std::optional<std::vector<int64_t>> DeliveryListFilterBottomSheet::*;
    zu_devora_zar::SingleGestureDetector* selectorRow(const QString& label, std::function<void()> onTap);
    PavuChipSelector<int64_t>* chipGroup(const QString& title, std::vector<QString> labels, bool multiSelect,
                                         StatusField field);
    void render();

    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    std::optional<std::vector<CustomerEntity>> customers_;
    std::vector<WarehouseEntity> warehouses_;
    std::optional<QDateTime> startTime_;
    std::optional<QDateTime> endTime_;
    std::optional<std::vector<int64_t>> shippingStatus_;
    std::optional<std::vector<int64_t>> invoiceStatus_;
    std::optional<std::vector<int64_t>> paymentStatus_;
    Confirm onConfirm_;

    zu_devora_zar::SingleGestureDetector* customerRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* warehouseRow_ = nullptr;
    TransferStockDateRangeRow* dates_ = nullptr;
    PavuChipSelector<int64_t>* shipping_ = nullptr;
    PavuChipSelector<int64_t>* invoice_ = nullptr;
    PavuChipSelector<int64_t>* payment_ = nullptr;
};

}  // namespace erp_module
