#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/goods_picking/frame/goods_line_sheet.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QLineEdit;

namespace erp_module {

class GoodsWarehouseBloc;
class OtherStockEditItemSheetBloc;

// The other-stock line editor opened for a goods (new lines) or for one existing line.
struct OtherStockEditGoodsSource {
    int64_t goodsId = 0;
};
struct OtherStockEditSkuSource {
    SkuItem item;
};
using OtherStockEditSource = std::variant<OtherStockEditGoodsSource, OtherStockEditSkuSource>;

// The line editor of other stock-in and stock-out documents as a bottom sheet; completes with the
// lines Confirm returned, or none when closed otherwise.
class OtherStockEditItemSheet {
public:
    static QCoro::Task<std::optional<std::vector<SkuItem>>> show(
        OtherStockEditSource source, OtherStockDocumentType documentType, int64_t warehouseId,
        std::string warehouseName, QPointer<QWidget> addToCartFlyTargetKey = {});
};

// "Products": the quantities, warehouse, unit cost, expense and note of one goods' lines.
class OtherStockEditItemSheetBody : public GoodsLineSheet {
    Q_OBJECT
public:
    OtherStockEditItemSheetBody(OtherStockEditSource source, OtherStockDocumentType documentType,
                                int64_t warehouseId, std::string warehouseName,
                                QPointer<QWidget> addToCartFlyTargetKey = {}, QWidget* parent = nullptr);
    ~OtherStockEditItemSheetBody() override;

    OtherStockEditItemSheetBloc& pageBloc() const { return *pageBloc_; }
    QWidget* unitCostRow() const { return unitCostRow_; }
    QLineEdit* unitCostField() const { return unitCostField_; }
    QWidget* unitCostText() const { return unitCostText_; }
    QWidget* expenseRow() const { return expenseRow_; }
    QLineEdit* expenseField() const { return expenseField_; }
    // The lines Confirm would return now.
    std::vector<SkuItem> confirmedLines() const;

    void confirm() override;
    void selectWarehouse();

private:
    QWidget* buildAmountPanel();
    QLineEdit* amountField(const QString& name);
    void onSpecState() override;
    void renderOwn(const GoodsSpecificationDataSource& data) override;
    void syncFields();
    bool multiSpecification() const;

    OtherStockEditSource source_;
    OtherStockDocumentType type_;
    QPointer<QWidget> flyTarget_;
    std::unique_ptr<OtherStockEditItemSheetBloc> pageBloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    core_module::StreamSubscription pageStates_;
    // the unit and warehouse of the last single-specification row seen
    std::optional<std::pair<int64_t, int64_t>> lastRow_;
    bool noteShown_ = false;
    QWidget* amountPanel_ = nullptr;
    QWidget* unitCostRow_ = nullptr;
    QLineEdit* unitCostField_ = nullptr;
    QWidget* unitCostText_ = nullptr;
    QWidget* expenseRow_ = nullptr;
    QLineEdit* expenseField_ = nullptr;
};

}  // namespace erp_module
