#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/frame/goods_spec_panels.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class LoadingIndicator;
}

namespace erp_module {

class GoodsOrderBottomView;
class GoodsWarehouseBloc;

// "Products": one goods turned into document lines. It shows the goods, its rows in the selected
// unit with their quantities and prices, the units, the warehouse, the sale tax and a note, and the
// total with Confirm; Confirm hands the lines and the goods picture to the parameter's onConfirm and
// closes. It owns its specification and warehouse state holders.
class GoodsSpecificationPage : public QWidget, public GoodsSpecPanelsHolder {
    Q_OBJECT
public:
    // How the sale tax is chosen: the current selection in, the chosen one out (none: closed
    // without a choice). The application sets the sales tax sheet here; without one the tax row
    // opens nothing.
    using TaxChooser =
        std::function<QCoro::Task<std::optional<SaleTaxSelection>>(std::optional<SaleTaxSelection> current)>;
    static void setTaxChooser(TaxChooser chooser);

    explicit GoodsSpecificationPage(GoodsSpecificationParameter parameter, bool quantityEditable = true,
                                    QWidget* parent = nullptr);
    ~GoodsSpecificationPage() override;

    // Over the current page through the application's navigator, the top fifth of the window left
    // free; nothing without a navigator.
    static void show(GoodsSpecificationParameter parameter, bool quantityEditable = true);

    GoodsSpecificationBloc* bloc() const { return bloc_.get(); }
    bool quantityEditable() const { return quantityEditable_; }
    GoodsWarehouseBloc* warehouseBloc() const { return warehouseBloc_.get(); }
    QWidget* imageKey() const;
    core_module::LoadingIndicator* loadingIndicator() const { return loading_; }
    GoodsOrderBottomView* totalView() const;
    bool showsData() const;

    void selectUnit(const GoodsUnitData& unit);
    void tapSkuPrice(const SkuItem& row);
    void tapBatchPrice();
    void selectWarehouse();
    void selectTax();
    void confirm();

    QSize sizeHint() const override;

private:
    void render(const GoodsSpecificationState& state);
    void renderData(const GoodsSpecificationDataSource& data);
    QCoro::Task<> chooseTax();
    bool taxEditable() const;

    GoodsSpecificationParameter parameter_;
    bool quantityEditable_;
    std::unique_ptr<GoodsSpecificationBloc> bloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription noteFill_;
    QStackedLayout* body_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    QWidget* dataView_ = nullptr;
    QVBoxLayout* bottom_ = nullptr;
    QPointer<GoodsOrderBottomView> total_;
};

}  // namespace erp_module
