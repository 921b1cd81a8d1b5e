#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

class TransferStockGoodsBottomBar;
class TransferStockSelectedProductsBloc;
struct TransferStockSelectedProductsRouteArgs;
struct TransferStockSelectedProductsState;

// Minus, the quantity in a bordered box, plus. Minus works while the quantity is above 0, plus while
// it is below the maximum; each reports the quantity one lower or higher. The buttons are named with
// the line's goods, so that each card's read apart from the others'.
class TransferStockSelectedQtyStepper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaximum = 9999;

    TransferStockSelectedQtyStepper(core_module::QuantityElement quantity, const QString& goodsName,
                                    std::function<void(core_module::QuantityElement)> onChanged,
                                    QWidget* parent = nullptr);

    QWidget* minusButton() const { return minus_; }
    QWidget* plusButton() const { return plus_; }
    QString shownText() const;

private:
    QWidget* button(const QString& icon, const QString& name, bool enabled, bool filled,
                    core_module::QuantityElement reported);

    core_module::QuantityElement quantity_;
    std::function<void(core_module::QuantityElement)> onChanged_;
    QWidget* minus_ = nullptr;
    QWidget* plus_ = nullptr;
    QWidget* text_ = nullptr;
};

// One picked line: picture, name, specification, warehouse and stock (tapped to edit the line),
// the delete icon and the stepper.
class TransferStockSelectedProductCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> edit;
        std::function<void()> remove;
        std::function<void(core_module::QuantityElement)> changeQuantity;
    };
    TransferStockSelectedProductCard(const SkuItem& line, const QString& warehouseName, Actions actions,
                                     QWidget* parent = nullptr);

    QWidget* tapArea() const { return tap_; }
    QWidget* deleteButton() const { return delete_; }
    // Null when neither the line nor the page names a warehouse.
    QWidget* warehouseLine() const { return warehouse_; }
    TransferStockSelectedQtyStepper* stepper() const { return stepper_; }

private:
    QWidget* tap_ = nullptr;
    QWidget* delete_ = nullptr;
    QWidget* warehouse_ = nullptr;
    TransferStockSelectedQtyStepper* stepper_ = nullptr;
};

// "Selected Products": the picked lines, each changed, removed or opened in its line editor.
// Confirm closes with the lines (std::vector<SkuItem>), back with nothing.
class TransferStockSelectedProductsPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit TransferStockSelectedProductsPage(const TransferStockSelectedProductsRouteArgs& args,
                                               QWidget* parent = nullptr);
    ~TransferStockSelectedProductsPage() override;

    TransferStockSelectedProductsBloc& bloc() const { return *bloc_; }
    std::vector<TransferStockSelectedProductCard*> cards() const;
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }

    QCoro::Task<> editLine(int index, SkuItem line);
    void confirm();

private:
    void render(const TransferStockSelectedProductsState& state);
    QString warehouseNameOf(const SkuItem& line) const;

    QString sourceWarehouseFallback_;
    int64_t warehouseId_ = 0;
    std::optional<OtherStockDocumentType> otherStockDocumentType_;
    std::unique_ptr<TransferStockSelectedProductsBloc> bloc_;
    core_module::StreamSubscription states_;
    QVBoxLayout* list_ = nullptr;
    std::vector<QPointer<TransferStockSelectedProductCard>> cards_;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
};

}  // namespace erp_module
