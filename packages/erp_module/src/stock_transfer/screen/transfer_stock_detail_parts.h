#pragma once

// The parts the transfer detail and the ship and receive page share: the header, the warehouse
// card, the carrier card, the items panel with its goods tiles and summary rows, the notes panel.

#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace core_module {
class TextView;
struct TextStyle;
}  // namespace core_module

namespace erp_module {

struct CarrierEntity;
struct FileEntity;
struct OrderGoodsInfoEntity;
struct TransferStockOrderDetailCost;
struct TransferStockOrderDetailForm;

// "--" for an absent or empty text.
QString transferDetailText(const std::optional<std::string>& text);
// The lines' requested quantities added, as quantity text ("0" without lines).
QString transferDetailQuantitySum(const std::vector<OrderGoodsInfoEntity>& lines);
// Completed, and some line received another quantity than was shipped.
bool transferDetailHasDiscrepancy(std::optional<int64_t> examine,
                                  const std::vector<OrderGoodsInfoEntity>& lines);
// The expense lines' company-currency amounts added at the currency's places; "0" without lines.
std::string transferDetailExpenseTotal(const std::vector<TransferStockOrderDetailCost>& costs);
// The line's entry of a stock map under its stock key, as quantity text; "0" without one.
QString transferDetailStockText(const TransferStockMap& stock, const OrderGoodsInfoEntity& line);
// Batch- or serial-managed goods.
bool transferDetailTracked(const OrderGoodsInfoEntity& line);

// Number, QTY sum, creator, time and status, with the discrepancy mark on a completed order.
class TransferStockDetailHeaderMeta : public QWidget {
    Q_OBJECT
public:
    TransferStockDetailHeaderMeta(const std::optional<TransferStockOrderDetailForm>& form,
                                  const std::vector<OrderGoodsInfoEntity>& lines, QWidget* parent = nullptr);
    // Null without the mark.
    QWidget* discrepancyMark() const { return discrepancy_; }

private:
    QWidget* discrepancy_ = nullptr;
};

// The source and destination warehouses beside the transfer graphic.
class TransferStockDetailWarehouseCard : public QWidget {
    Q_OBJECT
public:
    TransferStockDetailWarehouseCard(const std::optional<std::string>& outWarehouseName,
                                     const std::optional<std::string>& inWarehouseName,
                                     QWidget* parent = nullptr);
};

// The carrier of a shipped order: its name, driver, phone and plate.
class TransferStockDetailCarrierCard : public QWidget {
    Q_OBJECT
public:
    explicit TransferStockDetailCarrierCard(const CarrierEntity& carrier, QWidget* parent = nullptr);
};

// One goods line of the detail: picture, name, spec, both stocks, requested quantity, expenses
// and, once shipped, the shipped and received quantities.
class TransferStockDetailProductTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        const OrderGoodsInfoEntity* line = nullptr;
        std::optional<int64_t> examine;
        const TransferStockMap* sourceGoodsStock = nullptr;
        const TransferStockMap* destinationGoodsStock = nullptr;
        bool showPrice = false;  // "transfer_price"
        std::function<void()> onQtyTap;
    };
    explicit TransferStockDetailProductTile(Params params, QWidget* parent = nullptr);
    // The shipped and received rows' tap area; null when they open nothing.
    QWidget* quantityTap() const { return quantityTap_; }
    // The completed line's "Discrepancy: n" (shipped less received); null when all arrived.
    core_module::TextView* discrepancyRow() const { return discrepancy_; }

private:
    QWidget* quantityTap_ = nullptr;
    core_module::TextView* discrepancy_ = nullptr;
};

// "Products": the tiles, then the totals and, with "transfer_price", the expense row.
class TransferStockDetailItemsPanel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<int64_t> examine;
        const std::vector<OrderGoodsInfoEntity>* lines = nullptr;
        QString expenseTotalText;
        bool hasExpenseLines = false;
        const TransferStockMap* sourceGoodsStock = nullptr;
        const TransferStockMap* destinationGoodsStock = nullptr;
        bool showPrice = false;
        std::function<void()> onExpensesTap;
        std::function<void(const OrderGoodsInfoEntity& line)> onQtyTap;
    };
    explicit TransferStockDetailItemsPanel(Params params, QWidget* parent = nullptr);
    const std::vector<TransferStockDetailProductTile*>& tiles() const { return tiles_; }
    // Null without "transfer_price".
    TransferStockDetailSummaryRow* expensesRow() const { return expenses_; }

private:
    std::vector<TransferStockDetailProductTile*> tiles_;
    TransferStockDetailSummaryRow* expenses_ = nullptr;
};

// The order's note and attachments.
class TransferStockDetailNotesPanel : public QWidget {
    Q_OBJECT
public:
    TransferStockDetailNotesPanel(const std::optional<std::string>& note,
                                  const std::vector<FileEntity>& files, QWidget* parent = nullptr);
    // Whether the panel has anything to show.
    static bool shows(const std::optional<std::string>& note,
                      const std::optional<std::vector<FileEntity>>& files);
};

// The order's expense lines in their sheet, with the company's currency symbol.
void openTransferExpenseList(const std::vector<TransferStockOrderDetailCost>& costs,
                             const QString& currencySymbol);

// Text in a style, cut after maxLines (0: no limit).
core_module::TextView* transferDetailLabel(const QString& text, const core_module::TextStyle& style,
                                           int maxLines = 0);
// A label taking the width and a value at the right.
QHBoxLayout* transferDetailRow(QWidget* left, QWidget* right);
// A rounded panel with 12 around its child.
QWidget* transferDetailCard(QWidget* child, QColor color = Qt::white);
// The items card's column on `body`: the "Items" heading, then what the caller adds, 8 apart.
QVBoxLayout* transferDetailItemsColumn(QWidget* body);
// The goods name in bold (at most four lines) and, when there is one, the grey specification text.
void transferDetailAddGoodsTexts(QVBoxLayout* column, const OrderGoodsInfoEntity& line);
// The requested quantity, a blank and the line's unit name (the quantity alone without a unit).
QString transferDetailRequestedText(const OrderGoodsInfoEntity& line);
// The line's goods picture, 64 by 64, or the no-picture placeholder.
QWidget* transferDetailGoodsImage(const OrderGoodsInfoEntity& line);

}  // namespace erp_module
