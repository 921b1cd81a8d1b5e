#pragma once

// The sections of the goods specification sheet, shared with the stock line editors: each keeps
// its widgets between renders (a stepper being typed into keeps its text and focus) and is set
// from the state with update().

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/goods_picking/vo/goods_spec_aggregate.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace core_module {
class FlowLayout;
}

namespace erp_module {

// "Box(1Box=12Piece)": a unit with its base units; the name alone for the base unit, or when the
// goods has no unit of 1.
QString goodsSpecUnitChipText(const GoodsUnitData& unit, const std::vector<GoodsUnitData>& units);
// The selection's label, else the legacy rate as money to 2 places with "%", else empty.
QString goodsSpecTaxText(const std::optional<SaleTaxSelection>& selection, const std::string& taxRate);

// The picture, name, specification text, stock in the unit and brand of the goods.
class GoodsSpecInfoSection : public QWidget {
    Q_OBJECT
public:
    explicit GoodsSpecInfoSection(QWidget* parent = nullptr);
    void update(const GoodsSpecInfoData& infoData);
    // The goods picture: where the add-to-cart flight starts.
    QWidget* imageKey() const { return image_; }
    core_module::TextView* nameLabel() const { return name_; }
    QLabel* stockLabel() const { return stock_; }
    QLabel* brandLabel() const { return brand_; }

private:
    QWidget* image_ = nullptr;
    QVBoxLayout* imageBox_ = nullptr;
    QString shownImage_;
    core_module::TextView* name_ = nullptr;
    QLabel* attribute_ = nullptr;
    QLabel* stock_ = nullptr;
    QLabel* brand_ = nullptr;
};

// "Unit" and the goods' units as chips, the selected one filled.
class GoodsSpecUnitItemView : public QWidget {
    Q_OBJECT
public:
    explicit GoodsSpecUnitItemView(std::function<void(const GoodsUnitData&)> onSelectUnit,
                                   QWidget* parent = nullptr);
    void update(const std::vector<GoodsUnitData>& units, int64_t selectedUnitId);
    // The chips in unit order; each is named by its text.
    std::vector<QWidget*> chips() const;

private:
    std::function<void(const GoodsUnitData&)> onSelectUnit_;
    core_module::FlowLayout* flow_ = nullptr;
    std::vector<QPointer<QWidget>> chips_;
};

// One row: the units, its quantity stepper and (unless hidden) its discounted price, tapped to
// change it.
class GoodsSingleSpecSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool quantityEditable = true;
        std::function<void(const SkuItem&, core_module::QuantityElement)> onChangedQuantity;
        std::function<void(const GoodsUnitData&)> onSelectUnit;
        std::function<void(const SkuItem&)> onTapPrice;
        bool hidePrice = false;
        int quantityWidth = GoodsQuantitySelector::widthAround(66);
    };
    explicit GoodsSingleSpecSection(Params params, QWidget* parent = nullptr);
    void update(const SkuItem& skuItem, const GoodsUnitData& unit, const std::vector<GoodsUnitData>& units);

    GoodsSpecUnitItemView* unitView() const { return units_; }
    GoodsQuantitySelector* stepper() const { return stepper_; }
    QWidget* priceButton() const { return price_; }
    QLabel* priceLabel() const { return priceText_; }

private:
    Params params_;
    SkuItem row_;
    GoodsSpecUnitItemView* units_ = nullptr;
    GoodsQuantitySelector* stepper_ = nullptr;
    QWidget* price_ = nullptr;
    QLabel* priceText_ = nullptr;
};

// The rows of the selected unit under the specification's name: a quantity and a price for all,
// then each SKU with its stock, price and stepper.
class GoodsColorSpecSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onTapBatchPrice;
        std::function<void(const SkuItem&)> onTapSkuPrice;
        std::function<void(core_module::QuantityElement)> onBatchQuantity;
        std::function<void(const SkuItem&, core_module::QuantityElement)> onChangedSkuQuantity;
        bool hidePrice = false;
        std::optional<int> quantityWidth;
    };
    explicit GoodsColorSpecSection(Params params, QWidget* parent = nullptr);
    void update(core_module::QuantityElement batchQuantity, const std::string& attributeName,
                const std::vector<SkuItem>& skuItems);

    GoodsQuantitySelector* batchStepper() const { return batch_; }
    QWidget* batchPriceButton() const { return batchPrice_; }
    struct Row {
        QPointer<QWidget> widget;
        QLabel* stock = nullptr;
        QWidget* price = nullptr;
        QLabel* priceText = nullptr;
        GoodsQuantitySelector* stepper = nullptr;
    };
    const std::vector<Row>& rows() const { return rows_; }

private:
    Row buildRow(std::size_t index);

    Params params_;
    std::vector<SkuItem> items_;
    QLabel* attribute_ = nullptr;
    QWidget* batchPrice_ = nullptr;
    GoodsQuantitySelector* batch_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<Row> rows_;
};

// The tax row, the warehouse row and the note, as far as each is shown.
class GoodsSpecAttachSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onTapWarehouse;
        std::function<void()> onTapTax;
        bool warehouseLocked = false;
    };
    explicit GoodsSpecAttachSection(Params params, QWidget* parent = nullptr);
    void update(const QString& warehouseName, const QString& taxText, bool showTax, bool taxEditable,
                bool showWarehouse);

    QWidget* taxRow() const { return taxRow_; }
    QLabel* taxLabel() const { return taxText_; }
    QWidget* taxArrow() const { return taxArrow_; }
    QWidget* warehouseRow() const { return warehouseRow_; }
    QLabel* warehouseLabel() const { return warehouseText_; }
    QPlainTextEdit* noteField() const { return note_; }
    bool taxEditable() const { return taxEditable_; }

private:
    Params params_;
    bool taxEditable_ = true;
    QWidget* taxRow_ = nullptr;
    QLabel* taxText_ = nullptr;
    QWidget* taxArrow_ = nullptr;
    QWidget* warehouseRow_ = nullptr;
    QLabel* warehouseText_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

}  // namespace erp_module
