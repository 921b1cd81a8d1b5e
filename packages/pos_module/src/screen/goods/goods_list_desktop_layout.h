#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/goods/goods_list_state.h"
#include "pos_module/src/screen/goods/sku_grid_desk_layout_cell.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QStackedLayout;

namespace pos_module {

class GoodsListBloc;

// The cashier's goods grid over a GoodsListBloc: a loading indicator while loading, an empty
// view for a loaded page without goods, else the goods in cells at most 350 wide, 104 high. A goods
// keeps its cell while it stays listed, whatever the grid is given again.
class GoodsListDesktopLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        SkuGridDeskLayoutCell::GoodsCallback onTap;
        SkuGridDeskLayoutCell::GoodsCallback onStock;
    };
    enum class View { loading, empty, grid };

    GoodsListDesktopLayout(GoodsListBloc& bloc, Params params, QWidget* parent = nullptr);
    ~GoodsListDesktopLayout() override;

    View view() const { return view_; }
    int columns() const { return columns_; }
    std::vector<SkuGridDeskLayoutCell*> cells() const { return cells_; }
    // Builds from a state at once (the bloc's states arrive with the event loop).
    void render(const GoodsListState& state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showGoods(const std::vector<data_module::SkuItem>& goodsList);
    void placeCells();
    int columnsFor(int width) const;

    Params params_;
    core_module::StreamSubscription states_;
    QStackedLayout* stack_ = nullptr;
    QWidget* gridPage_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<SkuGridDeskLayoutCell*> cells_;
    View view_ = View::loading;
    int columns_ = 0;
};

}  // namespace pos_module
