#pragma once

#include "erp_module/src/domain/value_object/sku_item.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class GoodsQuantitySelector;

// The line's tax text: the saved snapshot's selection label, else its own selection's, else the
// tax type's name and rate; empty when none of them names a tax.
QString salesOrdersGoodsTaxLabel(const SkuItem& line);

// The card of one goods line of a document being edited: goods, warehouse, tax, unit price,
// quantity and amounts and, in the delivery editor, the quantity stepper and the batch and serial
// buttons. It keeps nothing: every action goes out through a callback with the line.
class SalesOrdersGoodsItem : public QWidget {
    Q_OBJECT
public:
    using LineCallback = std::function<void(const SkuItem&)>;
    struct Params {
        bool showTax = false;
        std::string currencySymbol;  // empty: the company's
        bool showBatchAndSerial = false;
        bool showQuantityStepper = false;
        LineCallback onBatch;
        LineCallback onSerial;
        LineCallback onChanged;  // a copy differing only in its quantity
        LineCallback onRemove;
        LineCallback onTap;
    };

    SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent = nullptr);

    // The texts of the card, top to bottom.
    QStringList texts() const;
    // The struck-through undiscounted amount, empty without a discount.
    QString struckAmount() const;
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return remove_; }
    GoodsQuantitySelector* stepper() const { return stepper_; }
    QWidget* batchButton() const { return batch_; }
    QWidget* serialButton() const { return serial_; }
    bool hasQuantityBlock() const { return quantityBlock_ != nullptr; }

private:
    QWidget* buildQuantityBlock();
    QWidget* buildTraceButtons();

    SkuItem line_;
    Params params_;
    zu_devora_zar::SingleGestureDetector* tapArea_ = nullptr;
    zu_devora_zar::SingleGestureDetector* remove_ = nullptr;
    GoodsQuantitySelector* stepper_ = nullptr;
    QWidget* batch_ = nullptr;
    QWidget* serial_ = nullptr;
    QWidget* quantityBlock_ = nullptr;
    QString struck_;
};

}  // namespace erp_module
