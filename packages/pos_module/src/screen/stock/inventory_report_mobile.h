#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/stock/inventory_report_detail_bloc.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class PageRouteInfo;
class PavuSearchBar;
}  // namespace core_module

namespace pos_module {

class InventoryReportBloc;
struct InventoryReportState;

// The report on a narrow screen: the search bar with its filter sheet over a list of cards that
// asks for the next page when scrolled within 300 of its end; a card pushes its movements.
class InventoryReportListMobile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadMoreDistance = 300;

    explicit InventoryReportListMobile(InventoryReportBloc& bloc, QWidget* parent = nullptr);
    ~InventoryReportListMobile() override;

    core_module::PavuSearchBar* searchBar() const { return search_; }
    QWidget* filterButton() const { return filter_; }
    QScrollArea* list() const { return scroll_; }
    QWidget* emptyView() const { return empty_; }
    QWidget* loadingView() const { return loading_; }
    int cardCount() const { return shownCount_; }
    QWidget* card(int index) const;

    void openFilterSheet();
    void refresh();
    void openDetail(int index);

private:
    void render(const InventoryReportState& state);
    void onScrolled(int value);
    QWidget* buildCard(int index);

    InventoryReportBloc& bloc_;
    core_module::PavuSearchBar* search_ = nullptr;
    QWidget* filter_ = nullptr;
    QStackedLayout* area_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* loading_ = nullptr;
    int shownCount_ = 0;
    int64_t shownPage_ = 0;
    // one load-more per approach to the end: asked until the bloc has loaded
    bool askedMore_ = false;
    bool sawLoading_ = false;
    core_module::StreamSubscription states_;
};

// The movements' page on a narrow screen: the item's header card and one card per specification.
class InventoryReportDetailMobile : public QWidget {
    Q_OBJECT
public:
    explicit InventoryReportDetailMobile(InventoryReportParameter parameter, QWidget* parent = nullptr);
    ~InventoryReportDetailMobile() override;

    InventoryReportDetailBloc& bloc() const { return *bloc_; }
    QWidget* emptyView() const { return empty_; }
    QWidget* loadingView() const { return loading_; }
    QWidget* content() const { return content_; }

    void render(const InventoryReportDetailState& state);

private:
    void rebuildContent(const std::optional<data_module::InventoryReportDetailEntity>& entity);

    std::unique_ptr<InventoryReportDetailBloc> bloc_;
    QStackedLayout* stack_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* contentColumn_ = nullptr;
    std::optional<data_module::InventoryReportDetailEntity> shownEntity_;
    bool contentBuilt_ = false;
    core_module::StreamSubscription states_;
};

// "InventoryReportDetailRoute": the narrow page below 600 wide, else the movement dialog's content.
class InventoryReportDetailPage : public WidthLayoutsPage<QWidget, InventoryReportDetailMobile> {
    Q_OBJECT
public:
    explicit InventoryReportDetailPage(std::optional<InventoryReportParameter> parameter,
                                       QWidget* parent = nullptr);
    ~InventoryReportDetailPage() override;

protected:
    // Each layout has its own bloc: one is made only when the width first wants it.
    void prepareLayout(bool narrow) override;

private:
    InventoryReportParameter parameter_;
};

QWidget* buildInventoryReportRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildInventoryReportDetailRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
