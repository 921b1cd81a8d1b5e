#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include "core_base/src/base/stream.h"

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
class QStackedLayout;

namespace erp_module {

class GoodsColorSpecSection;
class GoodsSingleSpecSection;
class GoodsSpecAttachSection;
class GoodsSpecInfoSection;
class GoodsSpecUnitItemView;
class GoodsSpecificationBloc;
class GoodsWarehouseBloc;
class OtherStockEditItemSheetBloc;
class TransferStockGoodsBottomBar;
struct GoodsSpecificationDataSource;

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
class OtherStockEditItemSheetBody : public QWidget {
    Q_OBJECT
public:
    OtherStockEditItemSheetBody(OtherStockEditSource source, OtherStockDocumentType documentType,
                                int64_t warehouseId, std::string warehouseName,
                                QPointer<QWidget> addToCartFlyTargetKey = {}, QWidget* parent = nullptr);
    ~OtherStockEditItemSheetBody() override;

    OtherStockEditItemSheetBloc& pageBloc() const { return *pageBloc_; }
    GoodsSpecificationBloc& specBloc() const { return *specBloc_; }
    QWidget* closeButton() const { return close_; }
    QWidget* refreshButton() const { return refresh_; }
    GoodsSingleSpecSection* singleSection() const { return single_; }
    GoodsSpecUnitItemView* unitView() const { return unitView_; }
    GoodsColorSpecSection* colorSection() const { return color_; }
    GoodsSpecAttachSection* attachSection() const { return attach_; }
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }
    QWidget* unitCostRow() const { return unitCostRow_; }
    QLineEdit* unitCostField() const { return unitCostField_; }
    QWidget* unitCostText() const { return unitCostText_; }
    QWidget* expenseRow() const { return expenseRow_; }
    QLineEdit* expenseField() const { return expenseField_; }
    bool showsData() const;
    // The lines Confirm would return now.
    std::vector<SkuItem> confirmedLines() const;

    void confirm();
    void selectWarehouse();
    QSize sizeHint() const override;

private:
    QWidget* buildData();
    QWidget* buildAmountPanel();
    QLineEdit* amountField(const QString& name);
    void onSpecState();
    void render();
    void renderData(const GoodsSpecificationDataSource& data);
    void syncFields();
    bool multiSpecification() const;
    void fly(const std::vector<SkuItem>& lines);

    OtherStockEditSource source_;
    OtherStockDocumentType type_;
    QPointer<QWidget> flyTarget_;
    std::unique_ptr<OtherStockEditItemSheetBloc> pageBloc_;
    std::unique_ptr<GoodsSpecificationBloc> specBloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    core_module::StreamSubscription specStates_;
    core_module::StreamSubscription pageStates_;
    // the unit and warehouse of the last single-specification row seen
    std::optional<std::pair<int64_t, int64_t>> lastRow_;
    bool noteShown_ = false;
    QWidget* close_ = nullptr;
    QStackedLayout* body_ = nullptr;
    QWidget* refresh_ = nullptr;
    GoodsSpecInfoSection* info_ = nullptr;
    GoodsSingleSpecSection* single_ = nullptr;
    QWidget* multiBox_ = nullptr;
    GoodsSpecUnitItemView* unitView_ = nullptr;
    GoodsColorSpecSection* color_ = nullptr;
    QWidget* amountPanel_ = nullptr;
    QWidget* unitCostRow_ = nullptr;
    QLineEdit* unitCostField_ = nullptr;
    QWidget* unitCostText_ = nullptr;
    QWidget* expenseRow_ = nullptr;
    QLineEdit* expenseField_ = nullptr;
    GoodsSpecAttachSection* attach_ = nullptr;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
};

}  // namespace erp_module
