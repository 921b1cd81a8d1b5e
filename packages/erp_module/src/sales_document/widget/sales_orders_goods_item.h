#pragma once

#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/ui/erp_kept_height_card.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QBoxLayout;
class QLabel;

namespace core_module {
class TextView;
}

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
// buttons. Every action goes out through a callback with the line. The card draws only from its
// `Shown`, the value of what it shows, and draws again only when that value differs.
class SalesOrdersGoodsItem : public ErpKeptHeightCard {
    Q_OBJECT
public:
    using LineCallback = std::function<void(const SkuItem&)>;
    // What every card of a section shows alike.
    struct Look {
        bool showTax = false;
        std::string currencySymbol;  // empty: the company's
        bool showBatchAndSerial = false;
        bool showQuantityStepper = false;
        bool operator==(const Look&) const = default;
    };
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
    struct Stepping {
        core_module::QuantityElement quantity;
        bool enable = true;
        QString rowName;
        bool operator==(const Stepping&) const = default;
    };
    // Everything the card shows of a line in a look.
    struct Shown {
        std::string image;
        QString name;
        QString removeName;
        QString attribute;
        QString warehouse;
        std::optional<QString> tax;
        QString price;
        QString quantity;
        QString struck;  // the undiscounted amount, empty without a discount
        QString amount;
        bool hasQuantityBlock = false;
        std::optional<Stepping> stepper;
        std::optional<QString> batch;   // the batch button's text while it is shown
        std::optional<QString> serial;  // the serial button's
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const SkuItem& line, const Look& look);

    SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent = nullptr);
    // A card its owner draws first with show(): nothing is drawn before.
    explicit SalesOrdersGoodsItem(Params params, QWidget* parent = nullptr);

    // The owner's render with a new state of the line; the stepper and what is typed in it stay.
    // Nothing is redrawn where what the card shows is the same.
    void rebuild(SkuItem line, Params params);
    // The same with the callbacks and look kept.
    void setLine(const SkuItem& line);
    // A line and what it shows, worked out by the owner.
    void show(SkuItem line, const Shown& shown);
    // The callbacks alone, with nothing drawn again.
    void setCallbacks(Params params);

    // The texts of the card, top to bottom.
    QStringList texts() const;
    // The struck-through undiscounted amount, empty without a discount.
    QString struckAmount() const { return shown_.struck; }
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return remove_; }
    // The stepper while it is shown, else null.
    GoodsQuantitySelector* stepper() const { return shown_.stepper ? stepper_ : nullptr; }
    QWidget* batchButton() const { return batch_; }
    QWidget* serialButton() const { return serial_; }
    bool hasQuantityBlock() const { return shown_.hasQuantityBlock; }

private:
    Look look() const;
    void build();
    void render();
    void draw(const Shown& shown);
    void drawStepper(const std::optional<Stepping>& stepping);
    void addTraceButton(bool batch);
    void drawTraceButtons();

    SkuItem line_;
    Params params_;
    Shown shown_;
    bool drawn_ = false;
    QWidget* content_ = nullptr;
    QWidget* upper_ = nullptr;    // goods, prices and amounts
    QWidget* picture_ = nullptr;  // made by the first draw
    QBoxLayout* pictureRow_ = nullptr;
    std::string pictureImage_;  // the image the picture shows
    core_module::TextView* name_ = nullptr;
    core_module::TextView* attribute_ = nullptr;
    core_module::TextView* warehouse_ = nullptr;
    core_module::TextView* tax_ = nullptr;
    core_module::TextView* price_ = nullptr;
    core_module::TextView* quantity_ = nullptr;
    QLabel* struckLabel_ = nullptr;
    core_module::TextView* amount_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* stepperRow_ = nullptr;
    QWidget* buttons_ = nullptr;  // batch and serial
    QWidget* batchButton_ = nullptr;
    QWidget* serialButton_ = nullptr;
    QLabel* batchText_ = nullptr;
    QLabel* serialText_ = nullptr;
    zu_devora_zar::SingleGestureDetector* tapArea_ = nullptr;
    zu_devora_zar::SingleGestureDetector* remove_ = nullptr;
    GoodsQuantitySelector* stepper_ = nullptr;
    QWidget* batch_ = nullptr;
    QWidget* serial_ = nullptr;
};

}  // namespace erp_module
