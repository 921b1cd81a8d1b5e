#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/cashier/page/cashier_dialogs.h"
#include "pos_module/src/screen/goods/goods_list_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;

namespace core_module {
class FlyAnimationManager;
class KeyedColumn;
class PavuInfiniteGridView;
class PavuSearchBar;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class CartListBloc;
class CartStatisticsBottom;
class CashierActions;
class GoodsListBloc;
class SkuGridCell;
struct CartListState;

// The goods page of a narrow window: the title bar with the way to the suspended carts, the search
// bar with scan and sort, the category chips with "More", an endless grid of three columns and the
// cart bar, into whose icon an added product's picture flies.
class GoodsListMobileLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kSearchMaxLength = 250;
    static constexpr int kFlightPictureSize = 64;

    struct Params {
        std::shared_ptr<CartListBloc> cartBloc;  // default: the application's, from DI
        CashierDialogs dialogs;                  // each left empty takes the application's own
    };

    GoodsListMobileLayout(GoodsListBloc& bloc, Params params, QWidget* parent = nullptr);
    ~GoodsListMobileLayout() override;

    void render(const GoodsListState& state);
    // The height of a grid cell at a window width: (width - 48) / 3 + 56.
    static int cellHeightFor(int width);

    core_module::PavuSearchBar* searchBar() const { return search_; }
    zu_devora_zar::SingleGestureDetector* suspendButton() const { return suspend_; }
    zu_devora_zar::SingleGestureDetector* scanButton() const { return scan_; }
    zu_devora_zar::SingleGestureDetector* sortButton() const { return sort_; }
    zu_devora_zar::SingleGestureDetector* moreButton() const { return more_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& chips() const { return chips_; }
    core_module::PavuInfiniteGridView* grid() const { return grid_; }
    // The cells alive now, those in and near the view, in the goods' order.
    std::vector<SkuGridCell*> cells() const;
    CartStatisticsBottom* cartBar() const { return cartBar_; }
    core_module::FlyAnimationManager& flights() const { return *flights_; }
    CashierActions& actions() const { return *actions_; }

    // The page's own steps, as its controls run them.
    void onSearch(const QString& text);
    QCoro::Task<> showSortFilter();
    QCoro::Task<> showCategoryView();
    // Lets the line's picture fly from `source` into the cart icon; the flight's number.
    std::optional<int> flyToCart(QWidget* source, const data_module::SkuItem& line);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSearchRow();
    QWidget* buildCategoryRow();
    void renderChips(const GoodsListState& state);
    void renderGrid(const GoodsListState& state);
    void renderCart(const CartListState& state);
    core_module::KeyedColumn* buildCells();
    void onTapSku(const data_module::SkuItem& goods, QWidget* picture);
    void push(const char* routeName);

    GoodsListBloc& bloc_;
    std::shared_ptr<CartListBloc> cartBloc_;
    std::unique_ptr<CashierActions> actions_;
    core_module::FlyAnimationManager* flights_ = nullptr;
    core_module::PavuSearchBar* search_ = nullptr;
    zu_devora_zar::SingleGestureDetector* suspend_ = nullptr;
    zu_devora_zar::SingleGestureDetector* scan_ = nullptr;
    zu_devora_zar::SingleGestureDetector* sort_ = nullptr;
    zu_devora_zar::SingleGestureDetector* more_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    std::vector<zu_devora_zar::SingleGestureDetector*> chips_;
    core_module::PavuInfiniteGridView* grid_ = nullptr;
    CartStatisticsBottom* cartBar_ = nullptr;
    std::vector<data_module::SkuItem> items_;
    std::optional<QStringList> shownChips_;  // the chips' ids and names and the chosen id
    core_module::StreamSubscription states_;
    core_module::StreamSubscription cartStates_;
    core_module::StreamSubscription refreshGoods_;
};

}  // namespace pos_module
