#include "pos_module/src/screen/serial_selector/serial_selector_mobile_layout.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace pos_module {

namespace {

using core_module::R;

const QColor kSerialMobileGrey = QColor::fromRgba(0xFFF9FAFBu);

QWidget* serialMobileHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(16, 8, 16, 8);
    const auto bold = R::style().bodyMedium.bold();
    row->addWidget(new core_module::TextView(s.serial_no(), bold), 1);
    row->addWidget(new core_module::TextView(s.specification_t(), bold), 1);
    row->addSpacing(32);
    return head;
}

}  // namespace

SerialSelectorMobileLayout::SerialSelectorMobileLayout(SerialSelectorBloc& bloc, Params params,
                                                       QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SerialSelectorMobileLayout"));
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuAppBar({.title = s.serial_no()}));

    searchBar_ =
        new core_module::PavuSearchBar({.hintText = s.enter_serial_details(),
                                        .onChanged =
                                            [this](const QString& text) {
                                                pending_ = Pending::refresh;
                                                bloc_.add(SerialSelectorSearchEvent{text.toStdString()});
                                            },
                                        .showScanButton = false,
                                        .margin = QMargins(16, 8, 16, 8),
                                        .hideSortFilterButton = true,
                                        .hideFilterButton = true,
                                        .debounce = params.searchDebounce,
                                        .look = core_module::PavuSearchBar::Look::panel});
    column->addWidget(searchBar_);
    column->addWidget(serialMobileHeader());

    auto* empty =
        new core_module::TextView(s.tip_empty_items(), R::style().bodyMedium.withColor(R::color().text2));
    empty->setAlignment(Qt::AlignCenter);
    list_ =
        new core_module::PavuInfiniteListView({.itemBuilder = [this](int index) { return buildRow(index); },
                                               .onRefresh = [this] { ask(Pending::refresh); },
                                               .onLoadMore = [this] { ask(Pending::loadMore); },
                                               .emptyView = empty,
                                               .padding = QMargins(16, 0, 16, 0)});
    list_->setObjectName(QStringLiteral("serialSelectorMobileList"));
    column->addWidget(list_, 1);

    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { bloc_.add(SerialSelectorConfirm{}); }, .height = 44});
    confirm->setObjectName(QStringLiteral("serialSelectorMobileConfirm"));
    confirm->setAccessibleName(s.confirm_t());
    auto* confirmBox = new QWidget;
    auto* confirmRow = new QHBoxLayout(confirmBox);
    confirmRow->setContentsMargins(16, 8, 16, 16);
    confirmRow->addWidget(confirm, 1);
    column->addWidget(confirmBox);

    states_ = renderBlocStates(this, bloc_, &SerialSelectorMobileLayout::render);
}

SerialSelectorMobileLayout::~SerialSelectorMobileLayout() {
    states_.cancel();
}

void SerialSelectorMobileLayout::ask(Pending kind) {
    // kept but not shown (the wide window's alternative): the desktop layout drives the pages
    if (!isVisible()) return;
    pending_ = kind;
    bloc_.add(SerialSelectorLoadData{kind == Pending::refresh ? ListUpdateType::refresh
                                                              : ListUpdateType::loadMore});
}

void SerialSelectorMobileLayout::render(const SerialSelectorState& state) {
    const auto& paging = state.pagingState;
    core_module::PagingSnapshot snapshot = paging.snapshot();
    if (pending_ == Pending::refresh && paging.isLoading) {
        // a refresh or a search starts the list again; the spinner stands in for it meanwhile
        items_.clear();
        snapshot.hasPages = true;
    } else if (!paging.isLoading && paging.pages && pending_ != Pending::none) {
        if (pending_ == Pending::refresh) items_.clear();
        const auto page = state.items();
        items_.insert(items_.end(), page.begin(), page.end());
        pending_ = Pending::none;
    } else {
        // a choice changed: the rows in view follow it
        const std::set<std::string> chosen(state.existList.begin(), state.existList.end());
        for (auto& item : items_) item.isSelected = chosen.contains(item.serialNo);
        refreshChecks();
    }
    snapshot.itemCount = int(items_.size());
    if (!items_.empty()) snapshot.hasPages = true;
    list_->setPagingState(snapshot);
}

void SerialSelectorMobileLayout::refreshChecks() {
    for (auto* view : list_->findChildren<QWidget*>(QStringLiteral("serialNoItemView"))) {
        const auto serial = view->property("serialNo").toString().toStdString();
        auto* check = view->findChild<core_module::PavuCheckbox*>();
        const auto shown = std::find_if(items_.begin(), items_.end(),
                                        [&](const SerialItem& item) { return item.serialNo == serial; });
        if (!check || shown == items_.end() || check->value() == shown->isSelected) continue;
        auto* replacement = new core_module::PavuCheckbox(shown->isSelected);
        replacement->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->parentWidget()->layout()->replaceWidget(check, replacement);
        check->hide();
        check->deleteLater();
    }
}

QWidget* SerialSelectorMobileLayout::buildRow(int index) {
    if (index < 0 || size_t(index) >= items_.size()) return new QWidget;
    const SerialItem item = items_[size_t(index)];
    const bool last = size_t(index) + 1 == items_.size();
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("serialNoItemView"));
    tap->setAccessibleName(QString::fromStdString(item.serialNo));
    tap->setProperty("serialNo", QString::fromStdString(item.serialNo));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("serialNoItemBox"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#serialNoItemBox { background: %1; %2 }")
                           .arg(index % 2 ? kSerialMobileGrey.name() : QStringLiteral("white"),
                                last ? QStringLiteral("border-bottom-left-radius: 8px; "
                                                      "border-bottom-right-radius: 8px;")
                                     : QString()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 8, 10);
    line->addWidget(new core_module::TextView(QString::fromStdString(item.serialNo), R::style().bodyMedium),
                    1);
    const QString specification = item.specificationName.empty()
                                      ? QStringLiteral("--")
                                      : QString::fromStdString(item.specificationName);
    line->addWidget(new core_module::TextView(specification, R::style().bodyMedium), 1);
    auto* check = new core_module::PavuCheckbox(item.isSelected);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);  // read-only: the row is the tap area
    line->addWidget(check);
    tap->setChild(row);
    tap->setOnTap([this, item] { bloc_.add(SerialSelectedEvent{item}); });
    return tap;
}

}  // namespace pos_module
