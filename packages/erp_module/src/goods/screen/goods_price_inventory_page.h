#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

struct GoodsInfoV3Entity;
struct GoodsInfoV3SkuData;
class GoodsUnitButtons;

// "Price and Inventory": one block per specification text of the goods, in order of first
// appearance, each showing price, barcode and stock of its group's first SKU.
class GoodsPriceInventoryPage : public QWidget {
    Q_OBJECT
public:
    // One block; its unit choice is its own.
    class GoodsDetailPrice : public QWidget {
    public:
        GoodsDetailPrice(QString groupText, std::vector<GoodsInfoV3SkuData> skus,
                         std::shared_ptr<const GoodsInfoV3Entity> goods, QWidget* parent = nullptr);

        QString groupText() const { return groupText_; }
        std::optional<int64_t> selectedUnit() const { return selectedUnit_; }
        // Null with fewer than two units.
        GoodsUnitButtons* unitButtons() const { return unitButtons_; }
        void selectUnit(int64_t unitId);

    private:
        void build();

        QString groupText_;
        std::vector<GoodsInfoV3SkuData> skus_;
        std::shared_ptr<const GoodsInfoV3Entity> goods_;
        std::optional<int64_t> selectedUnit_;
        GoodsUnitButtons* unitButtons_ = nullptr;
        QWidget* content_ = nullptr;
        QVBoxLayout* column_ = nullptr;
    };

    explicit GoodsPriceInventoryPage(std::shared_ptr<const GoodsInfoV3Entity> goodsInfo,
                                     QWidget* parent = nullptr);

    std::vector<GoodsDetailPrice*> blocks() const { return blocks_; }

private:
    std::vector<GoodsDetailPrice*> blocks_;
};

}  // namespace erp_module
