#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
}

namespace erp_module {

class GoodsOrderBottomView;
class GoodsOrdersLeftBox;
class GoodsOrdersRightBox;

// "Products": the goods picker of the sales documents. It shows the category column, the goods
// rows with their selected quantities and the selection bar; additions fly the goods picture into
// the cart button. Confirm fires SalesOrdersGoodsListConfirmSuccessEvent with every line and the
// opener's token, and closes; back hands nothing over.
class GoodsOrdersPage : public QWidget {
    Q_OBJECT
public:
    explicit GoodsOrdersPage(GoodsOrdersParameter param, QWidget* parent = nullptr);
    ~GoodsOrdersPage() override;

    GoodsOrdersBloc* bloc() const { return bloc_.get(); }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    GoodsOrdersLeftBox* leftBox() const { return left_; }
    GoodsOrdersRightBox* rightBox() const { return right_; }
    GoodsOrderBottomView* bottomView() const;
    // The target of the add-to-cart flight.
    QWidget* cartKey() const;
    bool showsLoading() const;

    void selectPrimaryCategoryData(const CategoryData& category);
    void selectSecondaryCategoryData(const CategoryData& category);
    void addGoods(const SpuItem& row, QWidget* imageKey);
    void changeQuantity(const SpuItem& row, core_module::QuantityElement quantity, QWidget* imageKey);
    void tapInfo(const SpuItem& row);
    void openCart();
    void confirm();

private:
    void render(const GoodsOrdersState& state);
    void renderBottom(const GoodsOrdersState& state);
    void search(const QString& text);
    // Flies the row's picture from the source to the cart button.
    void fly(const SpuItem& row, QWidget* source);

    GoodsOrdersParameter param_;
    std::unique_ptr<GoodsOrdersBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QStackedLayout* body_ = nullptr;
    GoodsOrdersLeftBox* left_ = nullptr;
    GoodsOrdersRightBox* right_ = nullptr;
    QVBoxLayout* bottom_ = nullptr;
    QPointer<GoodsOrderBottomView> bottomView_;
    QString shownBottom_;  // the totals the selection bar shows
    QString searched_;
};

}  // namespace erp_module
