/*
 * Loads the batches of one SKU in a warehouse once, then filters them locally and returns the
 * chosen one as the sheet's result. load() fills batches_, search() changes only keyword_, and
 * listed() derives the visible rows from the two, so the loaded list is never cut down by a
 * search. A tap on a row and a batch created on the add page both end in choose(), which closes
 * the sheet. Code that resumes after an await, or runs from a callback, checks a QPointer first
 * because the sheet may be gone by then.
 */
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/screen/batch_routes.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

QString batchSheetLine(const QString& label, const QString& value) {
    return label + QStringLiteral(": ") + value;
}

}  // namespace

// "--" stands for three cases: no date at all, a text the formatter gives no result for, and an
// empty result.
QString batchDateText(const std::optional<std::string>& date) {
    if (!date) return QStringLiteral("--");
    const auto text = data_module::displayDateEnUs(QString::fromStdString(*date),
                                                   config_module::Config::symbol().dateTimeFormat);
    return text && !text->isEmpty() ? *text : QStringLiteral("--");
}

// params_ is set in the initialiser list because load() reads its ids, so startLoading() has to
// stay behind it. Typing and submitting in the search bar run the same handler.
BatchSelectorBottomSheet::BatchSelectorBottomSheet(Params params, QWidget* parent)
    : WholeListSheet(QStringLiteral("BatchSelectorBottomSheet"), parent), params_(std::move(params)) {
    const auto onSearch = [this](const QString& text) { search(text); };
    searchBar_ = new core_module::PavuSearchBar({.hintText = erp_module::ErpTexts().search(),
                                                 .onChanged = onSearch,
                                                 .onSearch = onSearch,
                                                 .debounce = params_.debounce});
    column()->addWidget(searchBar_);
    startLoading();
}

QWidget* BatchSelectorBottomSheet::build(Params params) {
    // Read before params is moved into the sheet; afterwards its content can no longer be relied
    // on.
    const bool showAdd = params.showAdd;
    auto* sheet = new BatchSelectorBottomSheet(std::move(params));
    core_module::TWElevatedButton* action = nullptr;
    QPointer<BatchSelectorBottomSheet> self(sheet);
    if (showAdd)
        action = wholeListSheetAddButton([self] {
            if (self) self->add();
        });
    return new core_module::BottomSheetBox2(sheet, erp_module::ErpTexts().select_batch(), action);
}

// The factory holds its own copy of params and passes a copy to build(), which consumes it.
QCoro::Task<std::optional<BatchEntity>> BatchSelectorBottomSheet::show(Params params) {
    auto shown = showWholeListSheet([params] { return build(params); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<BatchEntity>(result);
}

QCoro::Task<> BatchSelectorBottomSheet::load() {
    QPointer<BatchSelectorBottomSheet> self(this);
    // Without a registered ApiService the load ends here with no toast and the loading state
    // unchanged.
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto loading = getWarehouseBatchList(*api, params_.goodSpecificsInfoId, params_.goodsId,
                                         params_.warehouseId, kPageSize);
    const auto result = co_await std::move(loading);
    // The sheet can be closed while the request runs, so no member may be touched before this
    // check.
    if (!self) co_return;
    if (result.isLeft()) {
        // nothing to choose from: the indicator stays, the user can only close
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    batches_ = result.right().value_or(PageEntity<BatchEntity>{}).dataOrEmpty();
    // the line's batch goes first when the user made it or the server lacks it, and only once
    const auto& chosen = params_.selectedBatch;
    // With A, B, C from the server and B chosen, the order stays A, B, C, or becomes B, A, C if
    // the user created B. A chosen D that the server did not list gives D, A, B, C. Without a
    // choice this is end() and the list is left alone.
    const auto listedCopy = chosen ? std::find(batches_.begin(), batches_.end(), *chosen) : batches_.end();
    if (chosen && (chosen->createByUser || listedCopy == batches_.end())) {
        // The copy is erased before the insert, because inserting would invalidate the iterator
        // that points at it.
        if (listedCopy != batches_.end()) batches_.erase(listedCopy);
        batches_.insert(batches_.begin(), *chosen);
    }
    loading_ = false;
    showBody();
}

// An empty keyword is contained in every number, so it lists all batches that have one. A batch
// with no number is left out even then, while one with an empty number stays and is shown as "--".
// Both sides are lowered, so "ab" finds "LAB-1".
std::vector<BatchEntity> BatchSelectorBottomSheet::listed() const {
    const QString lowered = keyword_.toLower();
    std::vector<BatchEntity> out;
    for (const BatchEntity& batch : batches_) {
        if (!batch.number) continue;
        if (QString::fromStdString(*batch.number).toLower().contains(lowered)) out.push_back(batch);
    }
    return out;
}

// The index counts in the filtered list, not in batches_. With A1, B2, B3 loaded, B3 selected and
// keyword "b", the result is 1, not 2; with keyword "a" it is none.
std::optional<std::size_t> BatchSelectorBottomSheet::markedIndex() const {
    if (!params_.selectedBatch) return std::nullopt;
    const auto shown = listed();
    const auto found = std::find(shown.begin(), shown.end(), *params_.selectedBatch);
    if (found == shown.end()) return std::nullopt;
    return std::size_t(found - shown.begin());
}

// Trimming keeps stray spaces around the keyword from hiding matches. A keyword entered during the
// load is kept and applies to the list that arrives.
void BatchSelectorBottomSheet::search(const QString& text) {
    keyword_ = text.trimmed();
    showBody();
}

// The batch travels as a QVariant of exactly this type, which show() unpacks for its caller.
void BatchSelectorBottomSheet::choose(const BatchEntity& batch) {
    core_module::RouteHost::pop(this, QVariant::fromValue(batch));
}

// The shelf life is passed on only when validityStatus is set: an expirationDate of 30 reaches the
// create page as 30 with it and as none without it. Dropping the task does not stop the flow,
// since a QCoro task runs on without its handle.
void BatchSelectorBottomSheet::add() {
    std::optional<int64_t> shelfLife;
    if (params_.validityStatus) shelfLife = params_.expirationDate;
    auto adding = addFlow(QPointer<BatchSelectorBottomSheet>(this), shelfLife);
    (void)adding;
}

// Static, with the sheet passed as a QPointer, so the suspended coroutine holds no bare this while
// the create page is open.
QCoro::Task<> BatchSelectorBottomSheet::addFlow(QPointer<BatchSelectorBottomSheet> self,
                                                std::optional<int64_t> shelfLife) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto pushing = navigator->push(batchCreateRoute(shelfLife));
    const std::optional<QVariant> created = co_await std::move(pushing);
    // Nothing is chosen if the sheet is gone, the page closed without a result, or the result is
    // not a batch; in the last two cases the sheet simply stays open.
    if (!self || !created || !created->canConvert<BatchEntity>()) co_return;
    self->choose(created->value<BatchEntity>());
}

// markedIndex() filters with the same keyword, so its index fits the rows built here. When it is
// none, it equals no i and no row is marked.
std::vector<QWidget*> BatchSelectorBottomSheet::buildRows() {
    std::vector<QWidget*> rows;
    const auto shown = listed();
    const auto marked = markedIndex();
    for (std::size_t i = 0; i < shown.size(); ++i) rows.push_back(buildRow(shown[i], marked == i));
    return rows;
}

QWidget* BatchSelectorBottomSheet::buildRow(const BatchEntity& batch, bool marked) {
    const auto& colors = core_module::R::color();
    const auto& style = core_module::R::style();
    auto* card = new QWidget;
    PavuSelectorSheetView::styleRow(card, marked);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_item_batch.svg"), {20, 20}), 0,
                   Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* head = new QHBoxLayout;
    const QString number =
        batch.number && !batch.number->empty() ? QString::fromStdString(*batch.number) : QStringLiteral("--");
    auto* numberText = new core_module::TextView(number, style.bodyMedium.bold().withColor(colors.text1));
    numberText->setMaxLines(2);
    head->addWidget(numberText, 1);
    // A missing quantity is shown as 0, unlike the number and dates, which fall back to "--".
    const QString stock = batch.nums ? batch.nums->toString() : QStringLiteral("0");
    head->addWidget(new core_module::TextView(batchSheetLine(erp_module::ErpTexts().stock(), stock),
                                              style.bodySmall.withColor(colors.text2)));
    lines->addLayout(head);
    const QString produced =
        batchSheetLine(erp_module::ErpTexts().production_date(), batchDateText(batch.productionDate));
    const QString due = batchSheetLine(erp_module::ErpTexts().due_date(), batchDateText(batch.maturityTime));
    lines->addWidget(new core_module::TextView(produced, style.bodySmall.withColor(colors.text2)));
    lines->addWidget(new core_module::TextView(due, style.bodySmall.withColor(colors.text2)));
    row->addLayout(lines, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("batchRowTap"));
    tap->setChild(card);
    tap->setAccessibleName(number);
    tap->setAccessibleDescription(batchSheetLine(erp_module::ErpTexts().stock(), stock) +
                                  QStringLiteral(", ") + produced + QStringLiteral(", ") + due);
    tap->setProperty("batchMarked", marked);
    QPointer<BatchSelectorBottomSheet> self(this);
    // The batch is captured by value because the reference points into a temporary list in
    // buildRows() that is gone before any tap.
    tap->setOnTap([self, batch] {
        if (self) self->choose(batch);
    });
    return tap;
}

}  // namespace erp_module
