#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class SpuItemCell;

// The children of the chosen first-level category as chips in a row scrolled sideways, the chosen
// one bordered and bold in the theme colour; hidden while that category has no children. Shared by
// the sales and the transfer goods pickers.
class GoodsSecondaryCategoryStrip : public QWidget {
    Q_OBJECT
public:
    explicit GoodsSecondaryCategoryStrip(std::function<void(const CategoryData&)> onSelect,
                                         QWidget* parent = nullptr);

    // Rebuilds the chips when the parent or the choice changed.
    void showChildren(const std::optional<CategoryData>& parent, const std::optional<CategoryData>& selected);
    std::vector<QWidget*> chips() const { return chips_; }

private:
    std::function<void(const CategoryData&)> onSelect_;
    QHBoxLayout* row_ = nullptr;
    std::vector<QWidget*> chips_;
    std::optional<CategoryData> shownParent_;
    std::optional<int64_t> shownSelection_;
};

// The picker's category column: one cell per first-level category, the chosen one marked.
class GoodsOrdersLeftBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;

    explicit GoodsOrdersLeftBox(std::function<void(const CategoryData&)> onSelect, QWidget* parent = nullptr);

    // Rebuilds the cells when the categories or the choice changed.
    void showCategories(const std::vector<CategoryData>& categories,
                        const std::optional<CategoryData>& selected);
    std::vector<QWidget*> cells() const { return cells_; }

private:
    std::function<void(const CategoryData&)> onSelect_;
    QVBoxLayout* column_ = nullptr;
    std::vector<QWidget*> cells_;
    std::vector<CategoryData> shownCategories_;
    std::optional<int64_t> shownSelection_;
    bool built_ = false;
};

// The goods area of the picker: the second-level strip over the goods list, following the bloc.
class GoodsOrdersRightBox : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void(const CategoryData&)> onSelectSecondary;
        std::function<void(const SpuItem&, QWidget* imageKey)> onAddGoods;
        std::function<void(const SpuItem&)> onTapInfo;
        std::function<void(const SpuItem&, core_module::QuantityElement, QWidget* imageKey)>
            onChangedQuantity;
    };

    GoodsOrdersRightBox(GoodsOrdersBloc& bloc, Params params, QWidget* parent = nullptr);
    ~GoodsOrdersRightBox() override;

    // Shown only while the chosen first-level category has children.
    QWidget* secondaryStrip() const { return strip_; }
    std::vector<QWidget*> chips() const;
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The rows built now, in order.
    std::vector<SpuItemCell*> cells() const;
    // 0: loading, 1: the list, 2: the empty area of a failure.
    int shownBody() const;

private:
    void render(const GoodsOrdersState& state);
    QWidget* buildRow(int index);

    GoodsOrdersBloc& bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    GoodsSecondaryCategoryStrip* strip_ = nullptr;
    QStackedLayout* body_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    ErpPagedCards<SpuItem, SpuItemCell> rows_;
};

}  // namespace erp_module
