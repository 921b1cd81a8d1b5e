#pragma once

#include "erp_module/src/entity/warehouse_entity.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace core_module {
class PavuInputField;
class TextView;
}  // namespace core_module
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The head of the transfer editor: the date, the number and the two warehouses with the swap
// button. It holds nothing of its own: taps and typing go out through its callbacks, and the
// number field lives as long as the section so a rebuild never takes its focus.
class TransferStockCreateFormSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QDateTime dateTime;
        std::optional<std::string> number;
        std::optional<WarehouseEntity> sourceWarehouse;
        std::optional<WarehouseEntity> destinationWarehouse;
        std::function<void()> onDate;
        std::function<void(const QString&)> onNumberChanged;
        std::function<void()> onSource;
        std::function<void()> onDestination;
        std::function<void()> onSwap;
    };

    explicit TransferStockCreateFormSection(Params params, QWidget* parent = nullptr);

    void rebuild(Params params);

    zu_devora_zar::SingleGestureDetector* dateRow() const { return dateRow_; }
    core_module::PavuInputField* numberField() const { return number_; }
    zu_devora_zar::SingleGestureDetector* sourceRow() const { return sourceRow_; }
    zu_devora_zar::SingleGestureDetector* destinationRow() const { return destinationRow_; }
    zu_devora_zar::SingleGestureDetector* swapButton() const { return swap_; }
    QString dateText() const;
    // The warehouse's name, or the hint while none is chosen.
    QString sourceText() const;
    QString destinationText() const;

private:
    zu_devora_zar::SingleGestureDetector* warehouseRow(const QString& label, core_module::TextView** value,
                                                       std::function<void()> onTap);
    void render();

    Params params_;
    zu_devora_zar::SingleGestureDetector* dateRow_ = nullptr;
    core_module::TextView* date_ = nullptr;
    core_module::PavuInputField* number_ = nullptr;
    zu_devora_zar::SingleGestureDetector* sourceRow_ = nullptr;
    core_module::TextView* source_ = nullptr;
    zu_devora_zar::SingleGestureDetector* destinationRow_ = nullptr;
    core_module::TextView* destination_ = nullptr;
    zu_devora_zar::SingleGestureDetector* swap_ = nullptr;
};

}  // namespace erp_module
