#pragma once

#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/ui/erp_kept_height_card.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace core_module {
class TextView;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// A line's entry in a stock map under its stock key (SKU id "_" unit id), as quantity text; "0"
// without one.
QString transferCreateStockText(const TransferStockMap& stock, const SkuItem& item);

// One goods line of the transfer editor: picture, name, specification, the stock of both
// warehouses, the requested quantity and, with the price right, its expense share. A tap on the
// card edits the line, the trash icon removes it.
class TransferStockCreateProductLine : public ErpKeptHeightCard {
    Q_OBJECT
public:
    struct Params {
        SkuItem item;
        QString sourceStock;
        QString destinationStock;
        bool showPrice = false;
        std::function<void()> onTap;
        std::function<void()> onRemove;
    };
    // Everything the card shows of its line.
    struct Shown {
        std::string image;
        QString name;
        QString attribute;
        QString source;
        QString destination;
        QString requested;
        std::optional<QString> expense;  // with the price right
        bool operator==(const Shown&) const = default;
    };
    static Shown shownOf(const SkuItem& item, const QString& sourceStock, const QString& destinationStock,
                         bool showPrice);

    explicit TransferStockCreateProductLine(Params params, QWidget* parent = nullptr);

    // A new state of the line, shown in the same widgets.
    void show(Params params);
    using QWidget::show;
    void setCallbacks(std::function<void()> onTap, std::function<void()> onRemove);
    // Draws what the card shows; nothing is redrawn where it is the same.
    void draw(const Shown& shown);

    zu_devora_zar::SingleGestureDetector* card() const { return card_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return remove_; }
    QString sourceStockText() const;
    QString destinationStockText() const;
    QString requestedText() const;
    // Empty without the price right.
    QString expenseText() const;

private:
    QWidget* face_ = nullptr;
    QWidget* picture_ = nullptr;
    std::optional<Shown> shown_;
    zu_devora_zar::SingleGestureDetector* card_ = nullptr;
    zu_devora_zar::SingleGestureDetector* remove_ = nullptr;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* attribute_ = nullptr;
    core_module::TextView* source_ = nullptr;
    core_module::TextView* destination_ = nullptr;
    core_module::TextView* requested_ = nullptr;
    QWidget* expenseRow_ = nullptr;
    core_module::TextView* expense_ = nullptr;
};

// "Products": one line per goods line, the count and the quantity sum and, with the price right,
// the expenses row (which opens the expenses sheet) with "Allocate". The lines' cards stand in a
// keyed column: only those in view are made, each drawn again where what it shows differs.
class TransferStockCreateItemsSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<SkuItem> items;
        TransferStockMap sourceGoodsStock;
        TransferStockMap destinationGoodsStock;
        bool showPrice = false;
        QString currencySymbol;
        std::string expenseTotal;
        std::function<void(int index)> onLineTap;
        std::function<void(int index)> onLineRemove;
        std::function<void()> onExpenses;
        std::function<void()> onAllocate;
    };
    explicit TransferStockCreateItemsSection(Params params, QWidget* parent = nullptr);
    ~TransferStockCreateItemsSection() override;

    void rebuild(Params params);

    using LineColumn =
        core_module::KeyedColumnOf<TransferStockCreateProductLine, TransferStockCreateProductLine::Shown>;

    // The cards made, in the lines' order.
    std::vector<TransferStockCreateProductLine*> lines() const { return lines_->rows(); }
    LineColumn* lineColumn() const { return lines_; }
    QString totalItemText() const;
    QString totalQuantityText() const;
    // Null without the price right.
    zu_devora_zar::SingleGestureDetector* expensesRow() const { return expenses_; }
    QWidget* allocateButton() const { return allocate_; }
    QString expenseTotalText() const;

private:
    void build();
    void render();
    TransferStockCreateProductLine* makeLine();

    Params params_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    LineColumn* lines_ = nullptr;
    core_module::TextView* totalItem_ = nullptr;
    core_module::TextView* totalQuantity_ = nullptr;
    core_module::TextView* expensesLabel_ = nullptr;
    zu_devora_zar::SingleGestureDetector* expensesRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* expenses_ = nullptr;  // while shown
    core_module::TextView* expenseTotal_ = nullptr;
    QWidget* allocateButton_ = nullptr;
    QWidget* allocate_ = nullptr;  // while shown
};

}  // namespace erp_module
