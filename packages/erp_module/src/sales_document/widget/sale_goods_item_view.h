#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct OrderGoodsInfoEntity;
struct SaleGoodsInfoEntity;
struct SaleLineTaxSnapshot;
struct TaxTypeEntity;

// The amounts of a card: the unit price, price × quantity and the discounted amount, each to 9
// places.
struct SaleGoodsAmounts {
    std::string unitPrice;
    std::string gross;
    std::string net;

    bool operator==(const SaleGoodsAmounts&) const = default;
};

// The read-only card of one goods line of a sales order, delivery order or invoice: goods,
// specification, warehouse, tax, unit price, quantity and amounts, the note, for sale lines the
// quantities shipped and left to ship, and for sale lines of batch or serial goods the
// shipped-quantity row.
class SaleGoodsItemView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int64_t goodPriceInTax = 0;  // 1: the card shows and uses the price including tax
        bool showTax = false;
        bool showShipped = false;
        std::function<void()> onShippedTap;
        bool showDelivered = false;  // a sale line's shipped quantity and what is left to ship
    };
    SaleGoodsItemView(const SaleGoodsInfoEntity& line, Params params, QWidget* parent = nullptr);
    // An invoice line: no shipped row.
    SaleGoodsItemView(const OrderGoodsInfoEntity& line, Params params, QWidget* parent = nullptr);

    static SaleGoodsAmounts amountsOf(const std::string& unitPrice, const std::string& quantity,
                                      const std::string& discount);
    // The saved snapshot's selection label, else the tax type's name and rate, else the line's rate.
    static QString taxTextOf(const std::optional<SaleLineTaxSnapshot>& snapshot,
                             const std::optional<TaxTypeEntity>& taxType, double goodTaxRate);

    // The texts of the card, top to bottom (the struck-through amount included).
    QStringList texts() const;
    zu_devora_zar::SingleGestureDetector* shippedRow() const { return shippedRow_; }
    bool hasNote() const { return hasNote_; }

private:
    struct Line;
    SaleGoodsItemView(const Line& line, Params params, QWidget* parent);

    zu_devora_zar::SingleGestureDetector* shippedRow_ = nullptr;
    bool hasNote_ = false;
};

}  // namespace erp_module
