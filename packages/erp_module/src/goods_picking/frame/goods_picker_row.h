#pragma once

// The frame of a goods picker's row: the picture (where the add-to-cart flight starts), the name,
// a line below it and a bottom line of the picker's own, and at the right the control the row's
// quantity calls for: the add icon, the quantity selector or "Select" with a badge. A tap
// elsewhere on the row opens the goods. Each picker gives its texts and what the controls do.

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/dimens.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QPointer>
#include <QStackedLayout>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace core_module {
class TextView;
}  // namespace core_module

namespace erp_module {

class GoodsPickerRow : public QWidget {
    Q_OBJECT
public:
    const SpuItem& spuItem() const { return spuItem_; }
    QWidget* imageKey() const { return image_; }
    QWidget* tapArea() const { return tap_; }
    // Null when not shown.
    QWidget* addButton() const { return add_; }
    GoodsQuantitySelector* quantitySelector() const { return selector_; }
    QWidget* selectLabel() const { return select_; }
    QLabel* badge() const { return badge_; }

protected:
    // What differs between the pickers' rows.
    struct Look {
        QString name;    // the row's object name
        QString prefix;  // its parts' object names: <prefix>Card, <prefix>Add, <prefix>Badge
        int imageSize = 64;
        core_module::TextStyle bottomStyle;  // the bottom line's text, left of the control
        int addTapSize = 0;                  // the add control's least side; 0: the circle's own
        QString selectStyle;                 // the "Select" label's style sheet; %1 the theme colour
        QString selectName;                  // its object name; empty: none
    };
    GoodsPickerRow(SpuItem spuItem, Look look, QWidget* parent);

    void setSpuItemOnly(SpuItem spuItem) { spuItem_ = std::move(spuItem); }
    core_module::TextView* lineText() const { return line_; }
    core_module::TextView* bottomText() const { return bottom_; }
    // The name, on the row and as the tap's accessible name.
    void showName();
    // The add icon, kept when shown.
    void showAdd(std::function<void()> onTap);
    // The selector rebuilt, or made new (then true) in place of the other controls.
    bool showSelector(GoodsQuantitySelector::Params params);
    // "Select" with `count` on its badge, hidden at 0.
    void showSelect(const core_module::QuantityElement& count);
    // Before the picker's callbacks go: a focused selector reports on its way out.
    void dropSelector();
    virtual void openGoods() = 0;

private:
    void clearControl();

    SpuItem spuItem_;
    Look look_;
    QWidget* image_ = nullptr;
    QWidget* tap_ = nullptr;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* line_ = nullptr;
    core_module::TextView* bottom_ = nullptr;
    QHBoxLayout* control_ = nullptr;
    QPointer<QWidget> add_;
    QPointer<GoodsQuantitySelector> selector_;
    QPointer<QWidget> select_;
    QPointer<QLabel> badge_;
};

// The goods list's body for its load status: the loading view (0), the list (1) or the failure (2).
// On a loaded page its rows are taken; the list is built again unless the same rows stay. Whether
// they stayed (then their data wants refreshing).
template <class Card>
bool showGoodsPickerPage(QStackedLayout* body, core_module::PavuInfiniteListView* list,
                         ErpPagedCards<SpuItem, Card>& rows, core_module::DataLoadingStatus status,
                         const GoodsOrdersPagingState& paging) {
    switch (status) {
        case core_module::DataLoadingStatus::initial:
        case core_module::DataLoadingStatus::loading:
            body->setCurrentIndex(0);
            return false;
        case core_module::DataLoadingStatus::failure:
            body->setCurrentIndex(2);
            return false;
        case core_module::DataLoadingStatus::success:
        case core_module::DataLoadingStatus::noData:
            break;
    }
    body->setCurrentIndex(1);
    const bool kept = rows.take(paging, [](const SpuItem& a, const SpuItem& b) {
        return a.goodsId == b.goodsId && a.skuId == b.skuId && a.goodUnitId == b.goodUnitId;
    });
    list->setPagingState(paging.snapshot());
    if (!kept) list->reloadItems();
    return kept;
}

}  // namespace erp_module
