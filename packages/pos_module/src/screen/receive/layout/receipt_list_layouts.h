#pragma once

#include "core_base/src/base/behavior_subject.h"
#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"
#include "pos_module/src/ui/load_state_stack.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPropertyAnimation;
class QScrollArea;
class QStackedWidget;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
class PavuInfiniteListView;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

class ReceiptListFilterView;
class ReceiptStatisticsSubView;

using ReceiptOpen = std::function<void(const ReceiptModel&)>;

// The desktop receiving list: the five counts, the filter, the table (or its loading or empty
// view) and the pager. It goes back to page 1 on a receipt, a search, refresh, and a tab change
// to the tab it was first seen in.
class ReceiptListDeskLayout : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ReceiptOpen open;  // default: the receiving or the detail dialog
        zq_extensions_kit::DebounceOptions debounce;
    };

    explicit ReceiptListDeskLayout(Options options = {}, QWidget* parent = nullptr);
    ~ReceiptListDeskLayout() override;

    ReceiptListBloc& bloc() const { return *bloc_; }
    const std::vector<ReceiptStatisticsSubView*>& statistics() const { return statistics_; }
    ReceiptListFilterView* filterView() const { return filter_; }
    core_module::TableViewPro* table() const { return area_->table(); }
    QWidget* emptyView() const { return area_->emptyView(); }
    QWidget* loadingView() const { return area_->loadingView(); }
    QWidget* shownArea() const;
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }
    std::optional<int> currentActiveIndex() const { return currentActiveIndex_; }

    void openRow(int rowIdx);

private:
    void render(const ReceiptListState& state);
    void onTabChanged(int index);

    std::unique_ptr<ReceiptListBloc> bloc_;
    ReceiptOpen open_;
    core_module::NumberPaginatorController* controller_ = nullptr;
    std::vector<ReceiptStatisticsSubView*> statistics_;
    ReceiptListFilterView* filter_ = nullptr;
    TableStateArea* area_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    std::optional<int> currentActiveIndex_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription tabChanges_;
};

using ReceiptSearchSubject = core_module::BehaviorSubject<std::optional<std::string>>;

// An endless list of one status (none = all), searched through the holder it is given.
class ReceiptSingleListLayout : public QWidget {
    Q_OBJECT
public:
    ReceiptSingleListLayout(std::optional<data_module::ReceiptStatus> status,
                            ReceiptSearchSubject* searchSubject, ReceiptOpen open = {},
                            QWidget* parent = nullptr);
    ~ReceiptSingleListLayout() override;

    ReceiptListBloc& bloc() const { return *bloc_; }
    core_module::PavuInfiniteListView* list() const { return list_; }

private:
    QWidget* buildCell(int index);

    std::unique_ptr<ReceiptListBloc> bloc_;
    ReceiptOpen open_;
    core_module::PavuInfiniteListView* list_ = nullptr;
    std::vector<ReceiptModel> items_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription searches_;
};

// The narrow receiving home: the orders in transit, a search, and "All" to every status.
class ReceiptListMobileLayout : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptListMobileLayout(ReceiptOpen open = {}, QWidget* parent = nullptr);
    ~ReceiptListMobileLayout() override;

    ReceiptSingleListLayout* inTransitList() const { return list_; }
    ReceiptSearchSubject& searchSubject() { return searchSubject_; }
    QWidget* allButton() const { return all_; }

private:
    ReceiptSearchSubject searchSubject_;
    ReceiptSingleListLayout* list_ = nullptr;
    QWidget* all_ = nullptr;
};

// Every status of the narrow lists: six chips over a stack of lists kept while out of view.
class ReceiptAllListPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit ReceiptAllListPage(ReceiptOpen open = {}, QWidget* parent = nullptr);
    ~ReceiptAllListPage() override;

    int tabCount() const { return int(tabs_.size()); }
    QWidget* chip(int index) const { return chips_.at(size_t(index)); }
    int currentPage() const;
    ReceiptSingleListLayout* pageList(int index) const;
    std::optional<data_module::ReceiptStatus> selectedStatus() const { return selectedStatus_; }
    // Where the last tab-row scroll goes: the end of the row or its start.
    bool scrolledToEnd() const { return scrollToEnd_; }
    ReceiptSearchSubject& searchSubject() { return searchSubject_; }

    void selectTab(int index);
    void onPageChanged(int index);

private:
    struct Tab {
        QString title;
        std::optional<data_module::ReceiptStatus> status;
    };
    void scrollTabs(int index);
    void renderChips();

    std::vector<Tab> tabs_;
    std::vector<QWidget*> chips_;
    QStackedWidget* pages_ = nullptr;
    QScrollArea* tabScroll_ = nullptr;
    QPropertyAnimation* tabScrollAnimation_ = nullptr;
    std::optional<data_module::ReceiptStatus> selectedStatus_;
    bool scrollToEnd_ = false;
    ReceiptSearchSubject searchSubject_;
};

}  // namespace pos_module
