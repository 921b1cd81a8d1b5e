#pragma once

#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/ui/erp_kept_height_card.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QBoxLayout;
class QLabel;
class QPaintEvent;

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
// buttons. It keeps nothing: every action goes out through a callback with the line.
//
// A card made `later` is first a blank card of a card's height named after its goods, and builds
// its widgets when drawn, when asked for one of them, or when its owner says: a document of
// hundreds of lines opens on the cards in view.
class SalesOrdersGoodsItem : public ErpKeptHeightCard {
    Q_OBJECT
public:
    enum class Making { now, later };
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

    SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent = nullptr, Making making = Making::now);

    bool isBuilt() const { return tapArea_ != nullptr; }
    // Builds the card's widgets if it has none yet.
    void buildNow();

    // The owner's render with a new state of the line; the stepper and what is typed in it stay.
    // Nothing is redrawn where what the card shows is the same.
    void rebuild(SkuItem line, Params params);
    // The same with the callbacks and look kept.
    void setLine(const SkuItem& line);
    static bool showsAlike(const SkuItem& a, const SkuItem& b);

    // The texts of the card, top to bottom. These build a card made later.
    QStringList texts() const;
    // The struck-through undiscounted amount, empty without a discount.
    QString struckAmount() const;
    zu_devora_zar::SingleGestureDetector* tapArea() const { return built()->tapArea_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return built()->remove_; }
    // The stepper while it is shown, else null.
    GoodsQuantitySelector* stepper() const {
        return params_.showQuantityStepper ? built()->stepper_ : nullptr;
    }
    QWidget* batchButton() const { return built()->batch_; }
    QWidget* serialButton() const { return built()->serial_; }
    bool hasQuantityBlock() const { return built()->hasQuantityBlock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The card with its widgets: what it shows is read from them.
    const SalesOrdersGoodsItem* built() const;
    void build();
    void render();
    void renderStepper();
    void addTraceButton(bool batch);
    void renderTraceButtons();

    SkuItem line_;
    Params params_;
    QWidget* content_ = nullptr;
    QWidget* upper_ = nullptr;  // goods, prices and amounts
    QWidget* picture_ = nullptr;
    std::string shownImage_;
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
    bool hasQuantityBlock_ = false;
    QString struck_;
};

}  // namespace erp_module
