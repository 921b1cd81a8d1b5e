#include "pos_module/src/screen/serial_selector/serial_selector_mobile_layout.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"
#include "pos_module/src/ui/pavu_search_bar.h"
#include "pos_module/src/ui/text_editing_controller.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

const QColor kSerialMobileGrey = QColor::fromRgba(0xFFF9FAFBu);

QWidget* serialMobileHeader() {
    const auto s = core_module::S::current();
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
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("SerialSelectorMobileLayout"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.serial_no()}));

    searchBar_ = new PavuSearchBar(
        {.hintText = s.enter_serial_details(),
         .onChanged =
             [this](const QString& text) { bloc_.add(SerialSelectorSearchEvent{text.toStdString()}); },
         .margin = QMargins(16, 8, 16, 8),
         .hideSortFilterButton = true,
         .hideScanButton = true,
         .hideFilterButton = true,
         .debounceTimers = std::move(params.searchTimers)});
    column->addWidget(searchBar_);
    column->addWidget(serialMobileHeader());

    auto* empty =
        new core_module::TextView(s.tip_empty_items(), R::style().bodyMedium.withColor(R::color().text2));
    empty->setAlignment(Qt::AlignCenter);
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { bloc_.add(SerialSelectorLoadData{ListUpdateType::refresh}); },
         .onLoadMore = [this] { bloc_.add(SerialSelectorLoadData{ListUpdateType::loadMore}); },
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

    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const SerialSelectorState& state) { render(state); });
}

SerialSelectorMobileLayout::~SerialSelectorMobileLayout() {
    states_.cancel();
}

void SerialSelectorMobileLayout::render(const SerialSelectorState& state) {
    items_ = state.items();
    list_->setPagingState(state.pagingState.snapshot());
}

QWidget* SerialSelectorMobileLayout::buildRow(int index) {
    if (index < 0 || size_t(index) >= items_.size()) return new QWidget;
    const SerialItem item = items_[size_t(index)];
    const bool last = size_t(index) + 1 == items_.size();
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("serialNoItemView"));
    tap->setAccessibleName(QString::fromStdString(item.serialNo));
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
