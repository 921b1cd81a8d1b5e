#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/infrastructure/entity/sale_record_entity.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class DeliveryListBloc;
class PavuSearchBar;
class SaleItemView;
class StatCardView;
struct DeliveryListFilterSnapshot;
struct DeliveryListState;

// "Deliveries": the company's delivery orders under their count and total amount, searched by
// keyword and narrowed by the filter sheet; "+" (with "sell_add") opens a blank delivery order. A
// saved, shipped or deleted delivery (the bus events) restarts the list with its keyword and filters.
class DeliveryListPage : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryListPage(QWidget* parent = nullptr);
    ~DeliveryListPage() override;

    DeliveryListBloc* bloc() const { return bloc_.get(); }
    PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* filterButton() const { return filter_; }
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // Null without "sell_add".
    QWidget* addButton() const { return add_; }
    // The rows built so far, in list order.
    std::vector<SaleItemView*> rows() const;

    void search(const QString& text);
    void openFilter();
    void applyFilter(std::shared_ptr<const DeliveryListFilterSnapshot> snapshot);
    void createDelivery();
    void openDetail(const SaleRecordEntity& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshKeepingKeyword();
    void render(const DeliveryListState& state);
    QWidget* buildRow(int index);

    std::unique_ptr<DeliveryListBloc> bloc_;
    std::vector<core_module::StreamSubscription> subscriptions_;
    std::vector<SaleRecordEntity> items_;
    std::vector<int64_t> shownKeys_;
    std::vector<QPointer<SaleItemView>> rows_;
    PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* add_ = nullptr;
};

}  // namespace erp_module
