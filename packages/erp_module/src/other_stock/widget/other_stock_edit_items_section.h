#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class GoodsQuantitySelector;
class TransferStockDetailSummaryRow;

// One line card of the other stock editor: picture, name with the trash icon, specification, unit
// cost, line amount, quantity, the stock-in expense share, and under them either the quantity
// stepper (plain lines) or the batch and SN buttons.
class OtherStockEditItemCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        SkuItem item;
        bool stockOut = false;
        std::function<void()> onTap;
        std::function<void()> onRemove;
        std::function<void(SkuItem)> onQuantityChanged;
        std::function<void()> onEditBatch;
        std::function<void()> onEditSerial;
    };
    // Everything the card shows of its line, the labels with it: the card is drawn from it alone.
    struct Shown {
        std::string image;
        QString name;
        QString removeName;
        QString attribute;
        QString unitCostLabel;
        QString unitCost;
        QString costLabel;
        QString cost;
        QString quantityLabel;
        QString quantity;
        std::optional<QString> expensesLabel;  // stock-in
        std::optional<QString> expenses;
        // the stepper's, on a plain line
        std::optional<QString> stepperLabel;
        std::optional<core_module::QuantityElement> stepperQuantity;
        std::optional<QString> batch;   // batch-managed
        std::optional<QString> serial;  // serial-managed
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const SkuItem& item, bool stockOut);

    explicit OtherStockEditItemCard(Params params, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* card() const { return card_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return remove_; }
    // Null unless the line is plain.
    GoodsQuantitySelector* stepper() const { return stepper_; }
    // Null unless batch-managed (serial-managed).
    QWidget* batchButton() const { return batch_; }
    QWidget* serialButton() const { return serial_; }
    QString batchText() const { return batchText_; }
    QString serialText() const { return serialText_; }
    QString unitCostText() const { return unitCost_; }
    QString costText() const { return cost_; }
    QString quantityText() const { return quantity_; }
    // Empty for stock-out.
    QString expensesText() const { return expenses_; }
    bool showsExpenses() const { return showsExpenses_; }

private:
    QWidget* buildTrackingButtons(const Shown& shown, Params& params);

    zu_devora_zar::SingleGestureDetector* card_ = nullptr;
    zu_devora_zar::SingleGestureDetector* remove_ = nullptr;
    GoodsQuantitySelector* stepper_ = nullptr;
    QWidget* batch_ = nullptr;
    QWidget* serial_ = nullptr;
    QString batchText_;
    QString serialText_;
    QString unitCost_;
    QString cost_;
    QString quantity_;
    QString expenses_;
    bool showsExpenses_ = false;
};

// "Items" of the other stock editor: a card per line and the summary (lines, quantity, the
// document expenses with their editor, "Allocate" for stock-in, the total cost). Holds nothing of
// its own: every control calls back with the line's index, the page turns that into bloc events.
class OtherStockEditItemsSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        OtherStockDocumentType type = OtherStockInDocumentType{};
        std::vector<SkuItem> items;
        std::string expenseTotal = "0";
        std::function<void()> onEditExpenses;
        std::function<void()> onAllocateExpenses;
        std::function<void(int index)> onEditItem;
        std::function<void(int index)> onRemoveItem;
        std::function<void(int index, SkuItem line)> onQuantityChanged;
        std::function<void(int index, SkuItem line)> onEditBatch;
        std::function<void(int index, SkuItem line)> onEditSerial;
    };
    // Everything the section shows: its cards' and the summary's, the labels with them.
    struct Shown {
        QString title;
        std::vector<OtherStockEditItemCard::Shown> cards;
        QString totalProductLabel;
        QString totalProduct;
        QString totalQuantityLabel;
        QString totalQuantity;
        QString expensesLabel;
        QString expenseTotal;
        std::optional<QString> allocate;  // stock-in
        QString totalCostLabel;
        QString totalCost;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const Params& params);

    explicit OtherStockEditItemsSection(Params params, QWidget* parent = nullptr);
    // What the section was drawn from.
    const Shown& shown() const { return shown_; }

    const std::vector<OtherStockEditItemCard*>& cards() const { return cards_; }
    QString totalProductText() const { return totalProduct_; }
    QString totalQuantityText() const { return totalQuantity_; }
    QString expenseTotalText() const { return expenseTotal_; }
    QString totalCostText() const { return totalCost_; }
    QString totalCostLabel() const { return totalCostLabel_; }
    TransferStockDetailSummaryRow* expensesRow() const { return expensesRow_; }
    // Null for stock-out.
    QWidget* allocateButton() const { return allocate_; }

private:
    QWidget* buildSummary(const Params& params);

    Shown shown_;
    std::vector<OtherStockEditItemCard*> cards_;
    QString totalProduct_;
    QString totalQuantity_;
    QString expenseTotal_;
    QString totalCost_;
    QString totalCostLabel_;
    TransferStockDetailSummaryRow* expensesRow_ = nullptr;
    QWidget* allocate_ = nullptr;
};

}  // namespace erp_module
