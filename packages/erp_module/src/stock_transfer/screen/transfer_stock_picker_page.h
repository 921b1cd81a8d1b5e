#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/goods_picking/frame/goods_picker_row.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_goods_picker_parameter.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QStackedLayout;

namespace core_module {
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace erp_module {

class GoodsOrdersLeftBox;
class GoodsSecondaryCategoryStrip;
class GoodsQuantitySelector;
class TransferStockGoodsBottomBar;
class TransferStockGoodsPickerBloc;
class TransferStockPickerPageBloc;
struct TransferStockGoodsPickerState;
struct TransferStockPickerPageState;

// The total quantity of the goods among the lines.
core_module::QuantityElement transferStockGoodsQuantity(const std::vector<SkuItem>& lines, int64_t goodsId);

// One goods row of the transfer picker: picture (where the flight starts), name, unit, stock, and
// at the right the add button or the stepper (single-SKU goods) or "Select" with the goods'
// selected quantity. A tap elsewhere opens the goods.
class TransferStockPickerRow : public GoodsPickerRow {
    Q_OBJECT
public:
    static constexpr int kImageSize = 64;
    static constexpr int kMaxQuantity = 9999;

    struct Params {
        std::function<void(const SpuItem&, QWidget* imageKey)> onQuickAddSingle;
        std::function<void(const SpuItem&)> openEditor;
        std::function<void(const SpuItem&, core_module::QuantityElement oldQuantity,
                           core_module::QuantityElement quantity, QWidget* imageKey)>
            updateQuantity;
    };

    TransferStockPickerRow(SpuItem spuItem, core_module::QuantityElement selected, Params params,
                           QWidget* parent = nullptr);
    ~TransferStockPickerRow() override;

    void setData(SpuItem spuItem, core_module::QuantityElement selected);
    core_module::QuantityElement selectedQuantity() const { return selected_; }
    // The selected quantity, or the one last reported while the selection has not caught up.
    core_module::QuantityElement shownQuantity() const { return pending_.value_or(selected_); }

private:
    void openGoods() override;
    void renderTexts();
    void renderControl();
    void reportQuantity(core_module::QuantityElement quantity);

    core_module::QuantityElement selected_;
    // a change reported but not yet in the selection: the next one starts from it, so quick
    // typing counts every step once
    std::optional<core_module::QuantityElement> pending_;
    Params params_;
};

// "Products": the transfer goods picker. Goods of the source warehouse by category, search and
// barcode; single-SKU goods are added from the row, the others through the line specification
// sheet (or the other-stock line sheet). Confirm closes with every selected line
// (std::vector<SkuItem>), back with nothing.
class TransferStockPickerPage : public QWidget {
    Q_OBJECT
public:
    explicit TransferStockPickerPage(TransferStockGoodsPickerParameter param, QWidget* parent = nullptr);
    ~TransferStockPickerPage() override;

    TransferStockGoodsPickerBloc& goodsBloc() const { return *goodsBloc_; }
    TransferStockPickerPageBloc& selectionBloc() const { return *selectionBloc_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    GoodsOrdersLeftBox* leftBox() const { return left_; }
    // Hidden while the chosen category has no children.
    QWidget* secondaryStrip() const;
    std::vector<QWidget*> chips() const;
    core_module::PavuInfiniteListView* list() const { return list_; }
    std::vector<TransferStockPickerRow*> rows() const { return rows_.cards(); }
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }
    // The target of the add-to-cart flight.
    QWidget* cartKey() const;
    bool showsLoading() const;
    // 0: loading, 1: the list, 2: "failed".
    int shownBody() const;
    QWidget* failedView() const { return failed_; }

    void onQuickAddSingle(const SpuItem& row, QWidget* imageKey);
    void updateQuantity(const SpuItem& row, core_module::QuantityElement oldQuantity,
                        core_module::QuantityElement quantity, QWidget* imageKey);
    QCoro::Task<> openEditor(SpuItem row);
    QCoro::Task<> openSelectedPage();
    void confirm();

private:
    QWidget* buildRightColumn();
    void renderGoods(const TransferStockGoodsPickerState& state);
    void renderSelection(const TransferStockPickerPageState& state);
    QWidget* buildRow(int index);
    void search(const QString& text);
    void fly(const SpuItem& row, QWidget* source);

    TransferStockGoodsPickerParameter param_;
    std::unique_ptr<TransferStockGoodsPickerBloc> goodsBloc_;
    std::unique_ptr<TransferStockPickerPageBloc> selectionBloc_;
    core_module::StreamSubscription goodsStates_;
    core_module::StreamSubscription selectionStates_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QStackedLayout* page_ = nullptr;
    GoodsOrdersLeftBox* left_ = nullptr;
    GoodsSecondaryCategoryStrip* strip_ = nullptr;
    QStackedLayout* body_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* failed_ = nullptr;
    ErpPagedCards<SpuItem, TransferStockPickerRow> rows_;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
    QString searched_;
};

}  // namespace erp_module
