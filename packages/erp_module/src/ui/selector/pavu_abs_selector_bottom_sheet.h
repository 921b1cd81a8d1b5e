#pragma once

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"
#include "erp_module/src/ui/selector/selector_item_text.h"

#include <QColor>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

// The ERP sheet for picking one record of T, or several, from a paged, searchable server list.
// A concrete sheet supplies the title and the page loader and overrides what differs; the view
// (PavuSelectorSheetView) does the rest. Create it shared and call show():
//   auto sheet = std::make_shared<BrandSelectorBottomSheet>(params);
//   sheet->show();
// The choice reaches the caller only through onSelected or onMultiSelected.
template <class T>
class PavuAbsSelectorBottomSheet : public std::enable_shared_from_this<PavuAbsSelectorBottomSheet<T>> {
public:
    // A loaded record; the same object for as long as the list shows it.
    using Row = std::shared_ptr<const T>;
    using ListState = core_module::PagingState<int64_t, Row>;

    struct Params {
        std::optional<T> initialValue;
        std::optional<std::vector<T>> initialValues;
        std::function<void(std::optional<T>)> onSelected;
        std::function<void(std::vector<T>)> onMultiSelected;
        bool multiSelect = false;
        core_module::DebounceTable* debounce = nullptr;  // tests run the search bar's clock
    };

    explicit PavuAbsSelectorBottomSheet(Params params) : params_(std::move(params)) {}
    virtual ~PavuAbsSelectorBottomSheet() = default;
    PavuAbsSelectorBottomSheet(const PavuAbsSelectorBottomSheet&) = delete;
    PavuAbsSelectorBottomSheet& operator=(const PavuAbsSelectorBottomSheet&) = delete;

    // The concrete state's operations.
    virtual QString title() const = 0;
    // One page for the current search text; none when the load failed.
    virtual QCoro::Task<std::optional<PageEntity<T>>> loadPage(int64_t page) = 0;
    virtual bool showSearch() const { return true; }
    virtual std::optional<QString> searchHint() const { return erp_module::ErpTexts().please_enter(); }
    virtual void onSearch(QString text) {
        searchText_ = std::move(text);
        if (view_) view_->start();
    }
    virtual int pageSize() const { return pageSize_; }
    virtual bool showError() const { return false; }
    // A row of the sheet's own, or null for the standard row.
    virtual QWidget* buildItem(const T& /*record*/, bool /*marked*/) { return nullptr; }
    virtual QString itemText(const T& record) const {
        if constexpr (requires { selectorItemText(record); })
            return QString::fromStdString(selectorItemText(record));
        else
            return QString();
    }
    // The record type's equality; sheets whose records have none compare the objects.
    virtual bool isSame(const Row& a, const Row& b) const { return a == b || *a == *b; }
    virtual QCoro::Task<> onRefresh() {
        if (!view_) co_return;
        auto refreshing = view_->refresh();
        co_await std::move(refreshing);
    }
    virtual QCoro::Task<> onLoadMore() {
        if (!view_) co_return;
        auto loading = view_->loadMore();
        co_await std::move(loading);
    }

    const QString& searchText() const { return searchText_; }
    ListState listState() const { return typed(view_ ? view_->listState() : SelectorListState{}); }
    // Replaces the list's state as a whole.
    void setListState(const ListState& state) {
        if (view_) view_->setListState(erased(state));
    }
    PavuSelectorSheetView* view() const { return view_; }

    // The sheet in its frame, its first refresh started.
    core_module::BottomSheetBox* build() {
        auto* view = new PavuSelectorSheetView(ops());
        view_ = view;
        auto* sheet = PavuSelectorSheetView::buildSheet(view);
        view->start();
        return sheet;
    }
    // Over the current page, through the application's navigator; nothing without one.
    void show() {
        const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
        if (!navigator) return;
        auto self = this->shared_from_this();
        auto shown = navigator->showModalBottomSheet([self] { return self->build(); },
                                                     QColor(Qt::transparent), std::nullopt, true, true, true);
        (void)shown;
    }

protected:
    // The rows of a page as it arrived, before the list shows them.
    virtual void rowsArrived(int64_t /*page*/, const std::vector<Row>& /*rows*/) {}
    // Whether a loaded record is listed; the page counts for the end of the list as it was loaded.
    virtual bool offered(const T& /*record*/) const { return true; }

    int pageSize_ = 20;

private:
    static Row rowOf(const SelectorRecord& record) { return std::static_pointer_cast<const T>(record); }
    static ListState typed(const SelectorListState& state) {
        ListState out;
        if (state.pages) {
            out.pages.emplace();
            for (const auto& page : *state.pages) {
                std::vector<Row> rows;
                for (const auto& record : page) rows.push_back(rowOf(record));
                out.pages->push_back(std::move(rows));
            }
        }
        out.keys = state.keys;
        out.error = state.error;
        out.hasNextPage = state.hasNextPage;
        out.isLoading = state.isLoading;
        return out;
    }
    static SelectorListState erased(const ListState& state) {
        SelectorListState out;
        if (state.pages) {
            out.pages.emplace();
            for (const auto& page : *state.pages)
                out.pages->push_back(std::vector<SelectorRecord>(page.begin(), page.end()));
        }
        out.keys = state.keys;
        out.error = state.error;
        out.hasNextPage = state.hasNextPage;
        out.isLoading = state.isLoading;
        return out;
    }

    // The page in the view's terms; a coroutine of the sheet's lifetime (the view keeps it).
    static QCoro::Task<std::optional<SelectorPage>> erasedPage(
        std::shared_ptr<PavuAbsSelectorBottomSheet> self, int64_t page) {
        auto loading = self->loadPage(page);
        const std::optional<PageEntity<T>> loaded = co_await std::move(loading);
        if (!loaded) co_return std::nullopt;
        std::vector<Row> rows;
        const List<T> records = loaded->dataOrEmpty();
        for (const T& record : records)
            if (self->offered(record)) rows.push_back(std::make_shared<const T>(record));
        self->rowsArrived(page, rows);
        co_return SelectorPage{loaded->size, {rows.begin(), rows.end()}, records.size()};
    }

    PavuSelectorSheetView::Ops ops() {
        const auto self = this->shared_from_this();
        const std::weak_ptr<PavuAbsSelectorBottomSheet> weak = self;
        PavuSelectorSheetView::Ops ops;
        ops.title = title();
        ops.multiSelect = params_.multiSelect;
        ops.showSearch = showSearch();
        ops.searchHint = searchHint();
        PavuAbsSelectorBottomSheet* sheet = this;  // the view owns the sheet: valid while it calls
        ops.pageSize = [sheet] { return sheet->pageSize(); };
        ops.showError = [sheet] { return sheet->showError(); };
        ops.loadPage = [weak](int64_t page) { return erasedPage(weak.lock(), page); };
        ops.same = [sheet](const SelectorRecord& a, const SelectorRecord& b) {
            return sheet->isSame(rowOf(a), rowOf(b));
        };
        ops.itemText = [sheet](const SelectorRecord& record) { return sheet->itemText(*rowOf(record)); };
        ops.buildItem = [sheet](const SelectorRecord& record, bool marked) {
            return sheet->buildItem(*rowOf(record), marked);
        };
        ops.onSearch = [sheet](const QString& text) { sheet->onSearch(text); };
        ops.onRefresh = [sheet] {
            auto refreshing = sheet->onRefresh();
            (void)refreshing;
        };
        ops.onLoadMore = [sheet] {
            auto loading = sheet->onLoadMore();
            (void)loading;
        };
        if (params_.onSelected)
            ops.onSelected = [onSelected = params_.onSelected](const SelectorRecord& record) {
                onSelected(record ? std::optional<T>(*rowOf(record)) : std::nullopt);
            };
        if (params_.onMultiSelected)
            ops.onMultiSelected = [onMultiSelected =
                                       params_.onMultiSelected](const std::vector<SelectorRecord>& list) {
                std::vector<T> chosen;
                for (const auto& record : list) chosen.push_back(*rowOf(record));
                onMultiSelected(std::move(chosen));
            };
        if (params_.initialValue) ops.initialValue = std::make_shared<const T>(*params_.initialValue);
        for (const T& record : params_.initialValues.value_or(std::vector<T>{}))
            ops.initialValues.push_back(std::make_shared<const T>(record));
        ops.owner = self;
        ops.debounce = params_.debounce;
        return ops;
    }

    Params params_;
    QString searchText_;
    QPointer<PavuSelectorSheetView> view_;
};

}  // namespace erp_module
