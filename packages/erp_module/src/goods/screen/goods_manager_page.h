#pragma once

#include "erp_module/src/goods/bloc/goods_bloc.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace erp_module {

// One goods of the list: picture, bold name, the specification (when it has one), the price
// ("min-max" when they differ) per unit and the stock; taps as a whole.
class GoodsItemView : public QWidget {
    Q_OBJECT
public:
    GoodsItemView(const SkuEntity& sku, std::function<void()> onTap, QWidget* parent = nullptr);
    // The grey lines under the name, in order.
    QStringList lines() const { return lines_; }

    // One price, or "min-max", each without padding to the currency's digits.
    static QString priceText(const SkuEntity& sku);

private:
    QStringList lines_;
};

// "Products": the company's goods, searched, filtered and paged; a tap opens the goods, "+"
// (with "goods_add") starts a new one.
class GoodsManagerPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit GoodsManagerPage(QWidget* parent = nullptr);
    ~GoodsManagerPage() override;

    GoodsBloc* bloc() const { return bloc_.get(); }
    std::vector<GoodsItemView*> rows() const { return rows_.cards(); }

    void search(const QString& text);
    void openFilter();
    void openGoods(const SkuEntity& sku);

private:
    void render(const GoodsState& state);
    QWidget* buildRow(int index);

    std::unique_ptr<GoodsBloc> bloc_;
    ErpPagedCards<SkuEntity, GoodsItemView> rows_;
};

}  // namespace erp_module
