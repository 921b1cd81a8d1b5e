#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/presentation/bloc/goods/goods_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class PavuSearchBar;
class StatCardView;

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
class GoodsManagerPage : public QWidget {
    Q_OBJECT
public:
    explicit GoodsManagerPage(QWidget* parent = nullptr);
    ~GoodsManagerPage() override;

    GoodsBloc* bloc() const { return bloc_.get(); }
    PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* filterButton() const { return filter_; }
    // The icon the filter button shows now.
    QString filterIcon() const { return filterIcon_; }
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    QWidget* addButton() const { return add_; }
    std::vector<GoodsItemView*> rows() const;

    void search(const QString& text);
    void openFilter();
    void openGoods(const SkuEntity& sku);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const GoodsState& state);
    QWidget* buildRow(int index);
    void placeAddButton();

    std::unique_ptr<GoodsBloc> bloc_;
    core_module::StreamSubscription states_;
    std::vector<SkuEntity> items_;
    std::vector<int64_t> shownKeys_;
    std::vector<QPointer<GoodsItemView>> rows_;
    PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    QWidget* filterIconBox_ = nullptr;
    QString filterIcon_;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* add_ = nullptr;
};

}  // namespace erp_module
