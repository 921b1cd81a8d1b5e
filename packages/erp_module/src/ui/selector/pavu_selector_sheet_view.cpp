/*
 * Builds and runs the body of a selector sheet: a search bar over a paged list whose rows can be
 * marked. Work leaves through the Ops callbacks and comes back as pages: refresh() and loadMore()
 * await a page, turn it into a new list state and hand it to show(), and the list then asks
 * buildRow() for its widgets. Taps return through tapRow(), which either reports and closes or
 * changes the marks. The current list state, the chosen records and a refresh counter are shared
 * by these steps, and start() must be called for anything to load.
 */
#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kSelectorRowGap = 8;

// An unmarked row still has a border, in its background colour, so marking a row changes colours
// but not its size. The two colours fill %1 and %2 in one call and the radius then fills %3.
QString selectorRowStyle(bool marked) {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    const auto& colors = core_module::R::color();
    return QStringLiteral("#selectorRow { background: %1; border: 1px solid %2; border-radius: %3px; }")
        .arg(marked ? theme.theme8.name() : colors.backgroundGray.name(),
             marked ? theme.theme.name() : colors.backgroundGray.name())
        .arg(core_module::R::radius().radius8);
}

}  // namespace

// selected_ and selectedList_ are read from ops_, not from the moved parameter. This relies on
// ops_ being declared before them in the class.
PavuSelectorSheetView::PavuSelectorSheetView(Ops ops, QWidget* parent)
    : QWidget(parent), ops_(std::move(ops)), selected_(ops_.initialValue), selectedList_(ops_.initialValues) {
    setObjectName(QStringLiteral("PavuSelectorSheetView"));
    auto* column = core_module::columnLayout(this, {}, 0);
    if (ops_.showSearch) {
        searchBar_ = new core_module::PavuSearchBar({.hintText = ops_.searchHint,
                                                     .onChanged =
                                                         [this](const QString& text) {
                                                             if (ops_.onSearch) ops_.onSearch(text);
                                                         },
                                                     .debounce = ops_.debounce});
        column->addWidget(searchBar_);
    }
    list_ =
        new core_module::PavuInfiniteListView({.itemBuilder = [this](int index) { return buildRow(index); },
                                               .onRefresh =
                                                   [this] {
                                                       if (ops_.onRefresh) ops_.onRefresh();
                                                   },
                                               .onLoadMore =
                                                   [this] {
                                                       if (ops_.onLoadMore) ops_.onLoadMore();
                                                   },
                                               .separatorBuilder =
                                                   [](int) {
                                                       auto* gap = new QWidget;
                                                       gap->setFixedHeight(kSelectorRowGap);
                                                       return gap;
                                                   },
                                               .padding = QMargins(16, 8, 16, 16)});
    column->addWidget(list_, 1);
}

PavuSelectorSheetView::~PavuSelectorSheetView() = default;

core_module::BottomSheetBox* PavuSelectorSheetView::buildSheet(PavuSelectorSheetView* view) {
    QWidget* footer = nullptr;
    if (view->isMultiSelect()) {
        // The footer's callbacks hold a guarded pointer, so a press after the view is gone does
        // nothing.
        QPointer<PavuSelectorSheetView> self(view);
        footer = new BottomSheetFooter({.onConfirm =
                                            [self] {
                                                if (self) self->confirm();
                                            },
                                        .onCancel =
                                            [self] {
                                                if (self) self->cancel();
                                            }});
        view->footer_ = footer;
    }
    return new core_module::BottomSheetBox(view, view->title(), footer);
}

void PavuSelectorSheetView::start() {
    // A QCoro task starts running at once and is not cancelled when its handle is dropped, so the
    // loading state is already shown when start() returns.
    auto refreshing = refresh();
    (void)refreshing;
}

QCoro::Task<> PavuSelectorSheetView::refresh() {
    // Taking a new number makes the answers of all loads still under way stale.
    const uint64_t generation = ++generation_;
    // Starting from the current state keeps the old rows in place while page 1 loads; only the
    // earlier error is removed.
    SelectorListState loading = listState_;
    loading.isLoading = true;
    loading.error.reset();
    show(std::move(loading), false);

    QPointer<PavuSelectorSheetView> self(this);
    // Held in the coroutine's frame, this keeps the typed sheet alive across the wait even if the
    // view, and ops_ with it, is destroyed meanwhile.
    const std::shared_ptr<void> owner = ops_.owner;
    auto answer = ops_.loadPage(1);
    const std::optional<SelectorPage> page = co_await std::move(answer);
    // The view is checked first, because generation_ is a member and may be read only while the
    // view exists.
    if (!self || generation != generation_) co_return;

    std::vector<SelectorRecord> items = page ? page->data : std::vector<SelectorRecord>{};
    // A failed load counts as an error only if the sheet shows errors. Otherwise it is stored as
    // one empty page under key 1, and the list ends there.
    const bool failed = !page && ops_.showError();
    SelectorListState next;
    next.isLoading = false;
    if (!failed) {
        next.pages = std::vector<std::vector<SelectorRecord>>{items};
        next.keys = {1};
    }
    next.error = failureOf(failed);
    next.hasNextPage = hasNextPage(page, items.size());
    show(std::move(next), true);
}

QCoro::Task<> PavuSelectorSheetView::loadMore() {
    // The number is read but not raised: a further page belongs to the refresh before it and must
    // not make that one stale.
    const uint64_t generation = generation_;
    SelectorListState loading = listState_;
    loading.isLoading = true;
    show(loading, false);
    // Keys are page numbers: after {1, 2} the next is 3. With no keys, as after a refresh that
    // ended in an error, loading begins again at page 1.
    const int64_t nextKey = listState_.keys.empty() ? 1 : listState_.keys.back() + 1;

    QPointer<PavuSelectorSheetView> self(this);
    const std::shared_ptr<void> owner = ops_.owner;
    auto answer = ops_.loadPage(nextKey);
    const std::optional<SelectorPage> page = co_await std::move(answer);
    // a refresh started since: its answer is the one to show
    if (!self || generation != generation_) co_return;

    std::vector<SelectorRecord> items = page ? page->data : std::vector<SelectorRecord>{};
    const bool failed = !page && ops_.showError();
    SelectorListState next = listState_;
    next.isLoading = false;
    // On a shown error neither the page nor its key is added, so the rows stay and the next call
    // asks for the same page number.
    if (!failed) {
        if (!next.pages) next.pages.emplace();
        next.pages->push_back(items);
        next.keys.push_back(nextKey);
    }
    next.error = failureOf(failed);
    next.hasNextPage = hasNextPage(page, items.size());
    show(std::move(next), false);
}

// A full page means another may follow. With an expected size of 20, a page of 20 records of which
// 3 were left out shows 17 but still continues, while 12 received ends the list. A failed load
// counts as 0 received.
bool PavuSelectorSheetView::hasNextPage(const std::optional<SelectorPage>& page, std::size_t shown) const {
    const int64_t expected = page && page->size ? *page->size : int64_t(ops_.pageSize());
    const std::size_t received = page && page->received ? *page->received : shown;
    return int64_t(received) >= expected;
}

std::optional<core_module::PagingError> PavuSelectorSheetView::failureOf(bool failed) const {
    if (!failed) return std::nullopt;
    return core_module::PagingError{core_module::PagingError::Kind::text,
                                    erp_module::ErpTexts().no_network_please_try_again_later()};
}

// This does not count as a refresh: a load already under way still delivers its answer afterwards.
void PavuSelectorSheetView::setListState(SelectorListState state) {
    show(std::move(state), true);
}

void PavuSelectorSheetView::show(SelectorListState state, bool rebuild) {
    // The state is stored before the list is told, since buildRow() reads its records from
    // listState_.
    listState_ = std::move(state);
    if (rebuild) rows_.clear();
    list_->setPagingState(listState_.snapshot());
    if (rebuild) list_->reloadItems();
}

// Records are compared through ops_.same, not by pointer, because the initial choice is a
// different object from the loaded row.
bool PavuSelectorSheetView::isMarked(const SelectorRecord& record) const {
    if (ops_.multiSelect)
        return std::any_of(selectedList_.begin(), selectedList_.end(),
                           [&](const SelectorRecord& chosen) { return ops_.same(chosen, record); });
    return selected_ && ops_.same(selected_, record);
}

void PavuSelectorSheetView::tapRow(const SelectorRecord& record) {
    if (!ops_.multiSelect) {
        if (ops_.onSelected) ops_.onSelected(record);
        close();
        return;
    }
    const auto chosen = std::find_if(selectedList_.begin(), selectedList_.end(),
                                     [&](const SelectorRecord& one) { return ops_.same(one, record); });
    // The list keeps the order of tapping: with A and B chosen, tapping A leaves B, and tapping A
    // again gives B, A.
    if (chosen != selectedList_.end())
        selectedList_.erase(chosen);
    else
        selectedList_.push_back(record);
    // Marks are fixed when a row is built, so the rows must be built again to show the change.
    list_->reloadItems();
}

void PavuSelectorSheetView::confirm() {
    if (ops_.onSelected) ops_.onSelected(selected_);
    // An empty choice is reported as well, so the receiver must accept an empty list.
    if (ops_.onMultiSelected) ops_.onMultiSelected(selectedList_);
    close();
}

void PavuSelectorSheetView::cancel() {
    close();
}

void PavuSelectorSheetView::close() {
    core_module::RouteHost::pop(this);
}

std::vector<QWidget*> PavuSelectorSheetView::rows() const {
    std::vector<QWidget*> built;
    for (const auto& row : rows_)
        if (row) built.push_back(row);
    return built;
}

QWidget* PavuSelectorSheetView::buildRow(int index) {
    const SelectorRecord* shown = listState_.itemAt(index);
    if (!shown) return nullptr;
    // The shared pointer is copied because shown points into listState_, which the next show()
    // replaces while the tap handler may still need the record.
    const SelectorRecord record = *shown;
    const bool marked = isMarked(record);
    QWidget* content = ops_.buildItem ? ops_.buildItem(record, marked) : nullptr;
    if (!content) content = standardRow(record, marked);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("selectorRowTap"));
    tap->setChild(content);
    tap->setAccessibleName(ops_.itemText ? ops_.itemText(record) : QString());
    if (marked) tap->setAccessibleDescription(QStringLiteral("selected"));
    QPointer<PavuSelectorSheetView> self(this);
    tap->setOnTap([self, record] {
        if (self) self->tapRow(record);
    });
    tap->setProperty("selectorMarked", marked);
    // Drops the entries from this index on, or pads with null ones, so the new row lands exactly
    // at its index. Rebuilding row 2 of 5 leaves rows 0 to 2 until the later ones are built;
    // rows() skips null entries.
    rows_.resize(std::size_t(index));
    rows_.emplace_back(tap);
    return tap;
}

void PavuSelectorSheetView::styleRow(QWidget* row, bool marked) {
    // The style sheet selects by this object name, so without it the row would have neither tint
    // nor border.
    row->setObjectName(QStringLiteral("selectorRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(selectorRowStyle(marked));
}

QWidget* PavuSelectorSheetView::checkMark() {
    return new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"), {18, 18},
                                       core_module::R::colorThemeExtension().colors->theme);
}

QWidget* PavuSelectorSheetView::standardRow(const SelectorRecord& record, bool marked) const {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* row = new QWidget;
    styleRow(row, marked);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    auto* text = new core_module::TextView(
        ops_.itemText ? ops_.itemText(record) : QString(),
        core_module::R::style().bodyMedium.withColor(marked ? theme.theme : core_module::R::color().text1));
    text->setMaxLines(2);
    // The text takes all spare width, which keeps the check mark at the row's end.
    layout->addWidget(text, 1);
    if (marked) layout->addWidget(checkMark());
    return row;
}

}  // namespace erp_module
