#pragma once

#include "core_module/src/ui/paging/paging_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class PavuSearchBar;
class BottomSheetBox;
class DebounceTable;
class PavuInfiniteListView;
}  // namespace core_module

namespace erp_module {

// One record of a selector sheet, of the sheet's own record type; the typed layer
// (PavuAbsSelectorBottomSheet) knows which. Two rows are the same record by the sheet's equality.
using SelectorRecord = std::shared_ptr<const void>;
using SelectorListState = core_module::PagingState<int64_t, SelectorRecord>;

// A loaded page: the server's page size, when it sent one, and its records.
struct SelectorPage {
    std::optional<int64_t> size;
    std::vector<SelectorRecord> data;
    // The records loaded before the sheet left some out; none: those of data.
    std::optional<std::size_t> received;
};

// The body of every ERP selector sheet, over records it does not know: the optional search bar
// and the paged list with its marks. It refreshes from page 1 when started, on a new search and
// on the list's refresh; a load answer that belongs to an older refresh (or search) arriving
// after a newer one started is dropped, as is a further page's answer arriving after a refresh
// started. Single mode: a tap reports the record and closes; multiple mode: taps toggle marks,
// Confirm reports. The caller's records are never changed.
class PavuSelectorSheetView : public QWidget {
    Q_OBJECT
public:
    struct Ops {
        QString title;
        bool multiSelect = false;
        bool showSearch = true;
        std::optional<QString> searchHint;
        std::function<int()> pageSize;
        std::function<bool()> showError;
        // None: the load failed.
        std::function<QCoro::Task<std::optional<SelectorPage>>(int64_t page)> loadPage;
        std::function<bool(const SelectorRecord&, const SelectorRecord&)> same;
        std::function<QString(const SelectorRecord&)> itemText;
        // A row of the sheet's own, or null for the standard row.
        std::function<QWidget*(const SelectorRecord&, bool marked)> buildItem;
        std::function<void(const QString&)> onSearch;
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        // Single mode: the tapped record; confirm: the initial one, possibly none.
        std::function<void(const SelectorRecord&)> onSelected;
        std::function<void(const std::vector<SelectorRecord>&)> onMultiSelected;
        SelectorRecord initialValue;
        std::vector<SelectorRecord> initialValues;
        std::shared_ptr<void> owner;  // the typed sheet, kept as long as the view or a load runs
        core_module::DebounceTable* debounce = nullptr;  // the search bar's; default the shared one
    };

    explicit PavuSelectorSheetView(Ops ops, QWidget* parent = nullptr);
    ~PavuSelectorSheetView() override;

    // The frame around the view: title, close button, the view and, in multiple mode, the footer.
    static core_module::BottomSheetBox* buildSheet(PavuSelectorSheetView* view);
    // A sheet's own row drawn as the standard one: the marked tint and border, and the check mark.
    static void styleRow(QWidget* row, bool marked);
    static QWidget* checkMark();

    // The first refresh; the typed layer starts it once it knows the view.
    void start();
    QCoro::Task<> refresh();
    QCoro::Task<> loadMore();

    const SelectorListState& listState() const { return listState_; }
    // Replaces the state as a whole and shows it; rows are built again.
    void setListState(SelectorListState state);

    bool isMarked(const SelectorRecord& record) const;
    void tapRow(const SelectorRecord& record);
    void confirm();
    void cancel();

    const SelectorRecord& selected() const { return selected_; }
    const std::vector<SelectorRecord>& selectedList() const { return selectedList_; }
    const QString& title() const { return ops_.title; }
    bool isMultiSelect() const { return ops_.multiSelect; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The row widgets built so far, in list order.
    std::vector<QWidget*> rows() const;
    QWidget* footer() const { return footer_; }
    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

private:
    void show(SelectorListState state, bool rebuild);
    bool hasNextPage(const std::optional<SelectorPage>& page, std::size_t shown) const;
    std::optional<core_module::PagingError> failureOf(bool failed) const;
    QWidget* buildRow(int index);
    QWidget* standardRow(const SelectorRecord& record, bool marked) const;
    void close();

    Ops ops_;
    SelectorListState listState_;
    SelectorRecord selected_;
    std::vector<SelectorRecord> selectedList_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QPointer<QWidget> footer_;
    std::vector<QPointer<QWidget>> rows_;
    // Taken by each refresh: an answer of an older one is stale.
    uint64_t generation_ = 0;
};

}  // namespace erp_module
