/*
 * Runs a picker panel that lists categories, brands, document types or operation types, one kind
 * per instance. Taps on rows and chevrons become events on the bloc, and a handler that changes
 * something emits a changed copy of the state, from which the view rebuilds its rows. The page
 * number, the next-page flag and the query live in the bloc outside the state, so they have to be
 * current before an emit: render reads the first two straight from the bloc. Coroutines that touch
 * the bloc after waiting take a lifetime token first and test it when they resume.
 */
#include "pos_module/src/screen/stock/pop_category_brand_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/screen/stock/stock_answer.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <map>

namespace pos_module {

namespace {

using core_module::R;

// Rounds up, so a partly filled last page counts: with ten to a page, 20 entries give (20 + 9) /
// 10 = 2 pages and 21 give 30 / 10 = 3. A zero or negative total gives no pages.
int64_t popPagesOf(int64_t total) {
    return total <= 0 ? 0 : (total + PopCategoryBrandBloc::kPageSize - 1) / PopCategoryBrandBloc::kPageSize;
}

}  // namespace

// Handlers are registered before the first event is added, so that the initial load finds its
// handler. That first event carries no query and therefore loads page 1 unfiltered. Without a
// registered ApiService the pointer stays null and loadPage answers false.
PopCategoryBrandBloc::PopCategoryBrandBloc(int type, std::function<void(const CategoryBrandList&)> onChanged,
                                           std::optional<CategoryBrandList> initialSelection,
                                           std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject)
    : BaseBloc(PopCategoryBrandState{}),
      type_(type),
      onChanged_(std::move(onChanged)),
      initialSelection_(std::move(initialSelection)),
      searchSubject_(std::move(searchSubject)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    emit(PopCategoryBrandState{});
    on<PopCategoryBrandCategoryEvent>(&PopCategoryBrandBloc::onLoad);
    on<PopCategoryBrandCategoryNextEvent>(&PopCategoryBrandBloc::onNext);
    on<PopCategoryBrandCategoryPrevEvent>(&PopCategoryBrandBloc::onPrev);
    on<PopCategoryClickEvent>(&PopCategoryBrandBloc::onCategoryClick);
    on<PopDocumentTypeClickEvent>(&PopCategoryBrandBloc::onTypeClick);
    on<PopOperationTypeClickEvent>(&PopCategoryBrandBloc::onOperationTypeClick);
    add(PopCategoryBrandCategoryEvent{});
    if (searchSubject_)
        if (auto stream = searchSubject_->stream())
            queries_ = stream->listen([this](const std::optional<std::string>& text) {
                // An unset text is skipped and leaves the last query and page as they are; a set
                // one becomes a new search.
                if (text && !isClosed()) add(PopCategoryBrandCategoryEvent{*text});
            });
}

// The query listener captures this, so it is cancelled before anything else goes. The view closes
// the bloc in its own destructor, hence the test that avoids closing it a second time.
PopCategoryBrandBloc::~PopCategoryBrandBloc() {
    queries_.cancel();
    if (!isClosed()) close();
}

// Fresh rows from the service know nothing of earlier choices, so marks are copied onto them by
// id. A row whose id is not in the source keeps the mark it arrived with, and an empty source
// changes nothing.
void PopCategoryBrandBloc::restoreMarks(CategoryBrandList& rows) const {
    const CategoryBrandList& source = initialSelection_ ? *initialSelection_ : selectedList_;
    if (source.empty()) return;
    // The key is optional because ids are; entries without an id share one key and so one mark.
    std::map<std::optional<std::string>, bool> marks;
    for (const auto& entry : source) marks[entry.id] = entry.isSelected;  // the last of an id decides
    for (auto& row : rows)
        if (const auto mark = marks.find(row.id); mark != marks.end()) row.isSelected = mark->second;
}

// Picks the request by mode and waits for it. False covers a failed request, an absent service and
// a bloc that went away meanwhile, so callers can use it to decide on undoing a page step but must
// still test the lifetime before touching members.
QCoro::Task<bool> PopCategoryBrandBloc::loadPage() {
    const auto api = api_;  // kept while its request runs
    if (!api) co_return false;
    if (type_ == documentType) {
        auto asking = getDocumentTypeListForInv(*api);
        auto loading = loadChoices(std::move(asking), &PopCategoryBrandState::documentTypeList);
        co_return co_await std::move(loading);
    }
    if (type_ == operationType) {
        auto asking = getInvDirectionType(*api);
        auto loading = loadChoices(std::move(asking), &PopCategoryBrandState::operationType);
        co_return co_await std::move(loading);
    }
    auto loading = loadCategoryBrandPage(api);
    co_return co_await std::move(loading);
}

// One body serves both choice lists: the member pointer names the state field that takes the
// answer, so the field's type has to accept what the request returns.
template <class Asking, class Field>
QCoro::Task<bool> PopCategoryBrandBloc::loadChoices(Asking asking, Field PopCategoryBrandState::*field) {
    const auto alive = lifetime();
    auto answer = co_await std::move(asking);
    // The lifetime is tested first, so for a bloc that is gone the answer is dropped without
    // looking at whether it failed.
    if (!alive || stockRequestFailed(answer)) co_return false;
    // The state is copied after the wait, not before it, so changes emitted while the request ran
    // are kept.
    auto next = state();
    next.*field = answer.right();
    emit(std::move(next));
    co_return true;
}

// Loads currentPage_ with the current query; the caller sets both beforehand. A successful answer
// without a body counts as loaded: it shows no rows and a total of 0, and switches the next page
// off.
QCoro::Task<bool> PopCategoryBrandBloc::loadCategoryBrandPage(std::shared_ptr<zq_http_kit::ApiService> api) {
    const auto alive = lifetime();
    // Copied before the wait, so the next-page test below refers to the page that was asked for
    // even if currentPage_ moves in the meantime.
    const int64_t page = currentPage_;
    auto asking = type_ == brand ? getBrandRecord(*api, page, query_) : getCategoryRecord(*api, page, query_);
    auto answer = co_await std::move(asking);
    if (!alive || stockRequestFailed(answer)) co_return false;
    const auto& result = answer.right();
    CategoryBrandList rows = result ? result->data : CategoryBrandList{};
    // Marks go on before the emit, so the rows are never drawn unmarked first.
    restoreMarks(rows);
    const int64_t total = result ? result->total.value_or(0) : 0;
    // Set before the emit because render reads it from the bloc. With a total of 21 there are 3
    // pages: page 2 gives 2 < 3, so there is a next one, and page 3 gives 3 < 3, so there is none.
    hasNext_ = page < popPagesOf(total);
    auto next = state();
    next.categoryList = std::move(rows);
    next.totalSize = total;
    emit(std::move(next));
    co_return true;
}

// An event without a query reloads the current page with the query already held. The load's result
// is not needed here, as no page step has to be undone.
QCoro::Task<> PopCategoryBrandBloc::onLoad(const PopCategoryBrandCategoryEvent& event) {
    // a new query shows its matches from the first page; paging then keeps it
    if (event.query) {
        query_ = event.query;
        currentPage_ = 1;
    }
    auto loading = loadPage();
    co_await std::move(loading);
}

// The choice lists have no pages, so the event does nothing for them, nor on the last page.
QCoro::Task<> PopCategoryBrandBloc::onNext(const PopCategoryBrandCategoryNextEvent&) {
    if (type_ != category && type_ != brand) co_return;
    if (!hasNext_) co_return;
    const auto alive = lifetime();
    // Moved before the load because loadCategoryBrandPage reads currentPage_ to build its request.
    // If going from page 2 to 3 fails, the step is taken back and the page is 2 again, matching
    // the rows still shown.
    ++currentPage_;
    auto loading = loadPage();
    const bool loaded = co_await std::move(loading);
    if (alive && !loaded) --currentPage_;
}

// Mirrors onNext in the other direction and stops at page 1. A failed load puts both the page
// number and the next-page flag back to what they were before the step.
QCoro::Task<> PopCategoryBrandBloc::onPrev(const PopCategoryBrandCategoryPrevEvent&) {
    if (type_ != category && type_ != brand) co_return;
    if (currentPage_ <= 1) co_return;
    const auto alive = lifetime();
    --currentPage_;
    const bool hadNext = hasNext_;
    auto loading = loadPage();
    const bool loaded = co_await std::move(loading);
    if (!alive) co_return;
    if (!loaded) {
        ++currentPage_;
        hasNext_ = hadNext;
        co_return;
    }
    // The page just left lies after this one, so a next page exists.
    hasNext_ = true;
}

// Toggles one row of the page shown. The index is checked against the current list because the
// rows may have changed since the event was added; one out of range is ignored.
void PopCategoryBrandBloc::onCategoryClick(const PopCategoryClickEvent& event) {
    auto next = state();
    CategoryBrandList list = next.categoryList.value_or(CategoryBrandList{});
    if (event.index < 0 || static_cast<size_t>(event.index) >= list.size()) return;
    auto& item = list[static_cast<size_t>(event.index)];
    if (!item.isSelected) {
        item.isSelected = true;
        // Pushed after the mark is set, so the copy handed to the listener is marked as well.
        selectedList_.push_back(item);
    } else {
        item.isSelected = false;
        // Matched by id rather than by position, since the choice may have been made on another
        // page; every entry with that id goes.
        std::erase_if(selectedList_,
                      [&](const data_module::CategoryBrandEntity& e) { return e.id == item.id; });
    }
    next.categoryList = std::move(list);
    emit(std::move(next));
    // The listener gets the whole list of choices, not just the change, and is called after the
    // new state has been emitted.
    if (onChanged_) onChanged_(selectedList_);
}

// Keeps the type code of the tapped entry, not its name, and only in the state: onChanged_ is not
// called. A tap before the list has loaded, or out of range, is ignored.
void PopCategoryBrandBloc::onTypeClick(const PopDocumentTypeClickEvent& event) {
    const auto& types = state().documentTypeList;
    if (!types || event.index < 0 || static_cast<size_t>(event.index) >= types->size()) return;
    emitWith(&PopCategoryBrandState::selectDocumentType, (*types)[static_cast<size_t>(event.index)].type);
}

void PopCategoryBrandBloc::onOperationTypeClick(const PopOperationTypeClickEvent&) {
    // the label is only read; nothing is kept of it
}

// ---- the panel

namespace {

// Render casts the returned widget back to SingleGestureDetector and its child to AssetImage
// without a check in order to recolour the icon, so both types have to stay as they are built
// here.
QWidget* popChevron(const QString& icon, const QString& name, std::function<void()> onTap) {
    auto* button = new zu_devora_zar::SingleGestureDetector;
    button->setAccessibleName(name);
    button->setFixedSize(24, 24);
    button->setChild(new core_module::AssetImage(icon, QSizeF(16, 16), R::color().text1));
    button->setOnTap(std::move(onTap));
    return button;
}

}  // namespace

// The bloc is created first and may already have work under way while the widgets are built. The
// header is added only for the two modes whose rows have two columns.
PopCategoryBrandView::PopCategoryBrandView(std::function<void(const CategoryBrandList&)> onChanged,
                                           std::optional<CategoryBrandList> initialSelection, int type,
                                           std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject,
                                           QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<PopCategoryBrandBloc>(type, std::move(onChanged), std::move(initialSelection),
                                                   std::move(searchSubject))) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("popCategoryBrand"), 8);
    setFixedWidth(kWidth);
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 8);
    if (type == PopCategoryBrandBloc::category || type == PopCategoryBrandBloc::brand) {
        auto* header = new QHBoxLayout;
        const bool categories = type == PopCategoryBrandBloc::category;
        header->addWidget(new core_module::TextView(categories ? s.category_id() : s.brand_id(),
                                                    R::style().bodyMedium.bold()),
                          1);
        header->addWidget(new core_module::TextView(categories ? s.category_name() : s.brand_name(),
                                                    R::style().bodyMedium.bold()),
                          1);
        column->addLayout(header);
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(200);
    auto* rowsBox = new QWidget;
    list_ = core_module::columnLayout(rowsBox, {}, 0);
    // The stretch stays last, below the rows that render inserts before it, and so keeps a short
    // list at the top.
    list_->addStretch(1);
    scroll->setWidget(rowsBox);
    column->addWidget(scroll);

    footer_ = new QWidget;
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(0, 0, 0, 0);
    total_ = new QLabel;
    footerRow->addWidget(total_, 1);
    prev_ = popChevron(QStringLiteral("images/arrow_left.svg"), s.previous_t(), [this] { prevPage(); });
    next_ = popChevron(QStringLiteral("images/arrow_right.svg"), s.next(), [this] { nextPage(); });
    footerRow->addWidget(prev_);
    footerRow->addWidget(next_);
    // Hidden until render sees a total above zero.
    footer_->hide();
    column->addWidget(footer_);

    // Drawn once from the current state and only then subscribed. Both come last because render
    // uses the list, the footer, the label and the chevrons, which must exist by then.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const PopCategoryBrandState& state) { render(state); });
}

// The subscription goes first, so closing the bloc cannot call render on a view that is being
// destroyed.
PopCategoryBrandView::~PopCategoryBrandView() {
    states_.cancel();
    bloc_->close();
}

void PopCategoryBrandView::nextPage() {
    bloc_->add(PopCategoryBrandCategoryNextEvent{});
}

void PopCategoryBrandView::prevPage() {
    bloc_->add(PopCategoryBrandCategoryPrevEvent{});
}

// Throws the old rows away and builds new ones; nothing is reused between states.
void PopCategoryBrandView::render(const PopCategoryBrandState& state) {
    // Deleting a widget also takes it out of its layout, which leaves only the stretch. The vector
    // has to be emptied with it, as its size gives the next insert position.
    for (auto* row : rows_) delete row;
    rows_.clear();
    const auto addRow = [this](const QString& left, const QString& right, bool marked,
                               std::function<void()> onTap) {
        auto* row = new zu_devora_zar::SingleGestureDetector;
        row->setObjectName(QStringLiteral("popCategoryBrandRow"));
        row->setAccessibleName(right.isEmpty() ? left : right);
        row->setProperty("marked", marked);
        // A plain widget subclass paints a style sheet background only with this attribute. The
        // rule selects by object name, so the texts inside the row do not take on the colour.
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(marked ? QStringLiteral("#popCategoryBrandRow { background: %1; }")
                                        .arg(R::colorThemeExtension().colors->theme5.name())
                                  : QString());
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(4, 6, 4, 6);
        line->addWidget(new core_module::TextView(left, R::style().bodyMedium), 1);
        if (!right.isEmpty()) line->addWidget(new core_module::TextView(right, R::style().bodyMedium), 1);
        row->setChild(content);
        row->setOnTap(std::move(onTap));
        // With two rows present the third goes in at index 2, just before the stretch.
        list_->insertWidget(static_cast<int>(rows_.size()), row);
        rows_.push_back(row);
    };
    // A missing code or name becomes an empty text. An entry without a name thus gets a single
    // column and is announced by its code.
    const auto text = [](const std::optional<std::string>& value) {
        return QString::fromStdString(value.value_or(std::string()));
    };
    switch (bloc_->type()) {
        case PopCategoryBrandBloc::documentType:
            if (state.documentTypeList)
                for (size_t i = 0; i < state.documentTypeList->size(); ++i)
                    addRow(text((*state.documentTypeList)[i].name), QString(), false,
                           [this, i] { bloc_->add(PopDocumentTypeClickEvent{static_cast<int>(i)}); });
            break;
        case PopCategoryBrandBloc::operationType:
            if (state.operationType)
                for (size_t i = 0; i < state.operationType->size(); ++i)
                    addRow(QString::fromStdString((*state.operationType)[i].second), QString(), false,
                           [this, i] { bloc_->add(PopOperationTypeClickEvent{static_cast<int>(i)}); });
            break;
        // Takes categories, brands and any other value, in line with loadPage, which treats an
        // unknown mode as categories.
        default:
            if (state.categoryList)
                for (size_t i = 0; i < state.categoryList->size(); ++i) {
                    const auto& entry = (*state.categoryList)[i];
                    addRow(text(entry.code), text(entry.name), entry.isSelected,
                           [this, i] { bloc_->add(PopCategoryClickEvent{static_cast<int>(i)}); });
                }
    }
    // Only category and brand pages write a total, so the footer stays hidden for the two choice
    // lists.
    const int64_t total = state.totalSize.value_or(0);
    footer_->setVisible(total > 0);
    QString totalText = pos_module::PosTexts::current().total_items();
    // The translated text marks the number's place with %s, which QString::arg would not fill, so
    // it is replaced by hand.
    totalText.replace(QStringLiteral("%s"), QString::number(total));
    total_->setText(totalText);
    // drawn grey where there is nothing to go to; both stay tappable
    static_cast<core_module::AssetImage*>(static_cast<zu_devora_zar::SingleGestureDetector*>(prev_)->child())
        ->setColor(bloc_->currentPage() <= 1 ? R::color().text2 : R::color().text1);
    static_cast<core_module::AssetImage*>(static_cast<zu_devora_zar::SingleGestureDetector*>(next_)->child())
        ->setColor(bloc_->hasNext() ? R::color().text1 : R::color().text2);
}

}  // namespace pos_module
