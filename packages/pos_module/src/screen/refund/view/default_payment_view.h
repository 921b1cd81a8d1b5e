#pragma once

#include "data_module/src/entity/order_detail_entity.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// "Original Payment Method": how the refunded sale was paid, one tile per payment type in order of
// first appearance, in a grid of at most two rows that does not scroll.
class DefaultPaymentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 70;
    static constexpr int kTileGap = 8;

    struct Params {
        std::vector<data_module::OrderDetailSettlementList> entries;
        std::optional<std::string> changeAmount;
    };
    // Columns and visible rows from the number of entries (not of types): 3 columns from 3 entries
    // on, rows rounded up and held to 1..2. No entries: no columns, no rows.
    struct Grid {
        int columns = 0;
        int rows = 0;
        bool operator==(const Grid&) const = default;
    };
    struct Tile {
        QString title;
        std::string amount;  // rounded to the currency
        bool operator==(const Tile&) const = default;
    };

    explicit DefaultPaymentView(Params params, QWidget* parent = nullptr);

    static Grid gridOf(std::size_t entries);
    // One tile per payment type; the store's default method's tile less the change.
    static std::vector<Tile> tilesOf(const Params& params);
    // The grid's height: rows × 70 + (rows − 1) × 8, 0 without rows.
    static int gridHeight(const Grid& grid);

    // The tiles the grid shows (at most six).
    const std::vector<QWidget*>& tileWidgets() const { return tiles_; }
    QWidget* grid() const { return grid_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* grid_ = nullptr;
    std::vector<QWidget*> tiles_;
};

}  // namespace pos_module
