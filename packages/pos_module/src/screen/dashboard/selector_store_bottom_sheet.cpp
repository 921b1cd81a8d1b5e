/*
 * Shows the stores as tappable rows under a search bar and hands the chosen one back to the caller
 * of show(). The full list stays untouched while each search rebuilds the filtered one and renders
 * it anew. A tap pops the sheet with a small map, which show(), waiting on the navigator, turns
 * back into a store. The first render happens at the end of construction, when the list, its
 * closing stretch and the empty view it relies on all exist.
 */
#include "pos_module/src/screen/dashboard/selector_store_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantMap>

namespace pos_module {

namespace {

using core_module::R;

// pick() writes the result map under these keys and show() reads it by the same ones, so both
// sides must change together.
constexpr const char* kSelectorStoreId = "id";
constexpr const char* kSelectorStoreName = "name";

QWidget* selectorStoreRow(const service_module::OpenStore& store) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("selectorStoreRow"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one box, so the background and the rounded corners do not spread to
    // the text inside it.
    box->setStyleSheet(QStringLiteral("#selectorStoreRow { background: #F2F4F7; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    auto* name = new core_module::TextView(store.name, R::style().bodyMedium.withColor(R::color().text1));
    name->setMaxLines(2);
    column->addWidget(name);
    return box;
}

}  // namespace

// The body is made here because the base class needs it as an argument, while the private
// constructor still has to fill it with its own layout.
SelectorStoreBottomSheet::SelectorStoreBottomSheet(std::vector<service_module::OpenStore> allStores,
                                                   QWidget* parent)
    : SelectorStoreBottomSheet(new QWidget, std::move(allStores), parent) {}

// stores_ copies the member allStores_, not the parameter, which has been moved from by then. This
// holds because allStores_ is declared before stores_ in the class.
SelectorStoreBottomSheet::SelectorStoreBottomSheet(QWidget* body,
                                                   std::vector<service_module::OpenStore> allStores,
                                                   QWidget* parent)
    : core_module::BottomSheetBox(body, pos_module::PosTexts::current().select_store(), nullptr, parent),
      allStores_(std::move(allStores)),
      stores_(allStores_) {
    setObjectName(QStringLiteral("SelectorStoreBottomSheet"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(body, {}, 0);
    search_ = core_module::PavuSearchBar::listHead(s.search_store_name(),
                                                   [this](const QString& text) { search(text); });
    column->addWidget(search_);
    auto* area = new QWidget;
    pages_ = new QStackedLayout(area);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    list_ = core_module::columnLayout(rows, {16, 8, 16, 16}, 8);
    // This stretch keeps a short list at the top. It must stay the last item, as render() inserts
    // every row just before it.
    list_->addStretch(1);
    scroll->setWidget(rows);
    pages_->addWidget(scroll);
    empty_ = new core_module::ListEmptyView({.text = s.empty_data()});
    // Added second, so the empty view is page 1 and the scrolling list page 0; render() switches
    // by these numbers.
    pages_->addWidget(empty_);
    column->addWidget(area, 1);
    render();
}

std::vector<QWidget*> SelectorStoreBottomSheet::rows() const {
    std::vector<QWidget*> shown;
    // A row may have been destroyed by Qt in the meantime; its QPointer is then null and is
    // skipped.
    for (const auto& row : rows_)
        if (row) shown.push_back(row);
    return shown;
}

// Filters from the full list each time, so a shorter text brings stores back. "MA" finds both
// "Main" and "Roma", in their original order.
void SelectorStoreBottomSheet::search(const QString& text) {
    const QString wanted = text.toLower();
    stores_.clear();
    for (const auto& store : allStores_)
        if (store.name.toLower().contains(wanted)) stores_.push_back(store);
    render();
}

// Old rows leave the layout and are hidden at once, but are deleted only later from the event
// loop, so they take no room beside the new ones in the meantime.
void SelectorStoreBottomSheet::render() {
    for (const auto& row : rows_)
        if (row) {
            list_->removeWidget(row);
            row->hide();
            row->deleteLater();
        }
    rows_.clear();
    for (const auto& store : stores_) {
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(selectorStoreRow(store));
        tap->setAccessibleName(store.name);
        tap->setProperty("accessibleRole", QStringLiteral("button"));
        // The store is captured by value because search() clears and refills stores_, which would
        // leave a reference dangling.
        tap->setOnTap([this, store] { pick(store); });
        // With only the stretch present the count is 1 and the row goes to index 0; the next one
        // finds a count of 2 and goes to index 1.
        list_->insertWidget(list_->count() - 1, tap);
        rows_.emplace_back(tap);
    }
    pages_->setCurrentIndex(stores_.empty() ? 1 : 0);
}

void SelectorStoreBottomSheet::pick(const service_module::OpenStore& store) {
    core_module::RouteHost::pop(this, QVariant(QVariantMap{{QLatin1String(kSelectorStoreId), store.id},
                                                           {QLatin1String(kSelectorStoreName), store.name}}));
}

// Without a navigator it ends with no store. Without the user service the sheet still opens, on
// its empty view.
QCoro::Task<std::optional<service_module::OpenStore>> SelectorStoreBottomSheet::show() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    std::vector<service_module::OpenStore> stores;
    if (users) stores = users->openStores();
    auto showing = navigator->showModalBottomSheet([stores] { return new SelectorStoreBottomSheet(stores); },
                                                   std::nullopt, std::nullopt, true, true, true);
    const auto result = co_await std::move(showing);
    // A sheet closed without a pick brings no map, and a map without an id is no pick either; both
    // end as no store.
    if (!result || !result->canConvert<QVariantMap>()) co_return std::nullopt;
    const QVariantMap picked = result->toMap();
    if (!picked.contains(QLatin1String(kSelectorStoreId))) co_return std::nullopt;
    co_return service_module::OpenStore{.id = picked.value(QLatin1String(kSelectorStoreId)).toLongLong(),
                                        .name = picked.value(QLatin1String(kSelectorStoreName)).toString()};
}

}  // namespace pos_module
