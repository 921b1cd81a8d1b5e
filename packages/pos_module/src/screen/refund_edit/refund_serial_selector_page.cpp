/*
 * Shows serial numbers in a searchable table and hands the list with its ticks back through a
 * callback. Taps and search texts become events on the cubit, which derives a new visible list
 * from the full list and emits it; the phone layout listens to the cubit's stream and rebuilds its
 * rows from each state. The full list holds the ticks, so a tick survives a search that hides its
 * row. The page owns both the cubit and the layout, and the layout must be destroyed first because
 * it keeps a reference to the cubit.
 */
#include "pos_module/src/screen/refund_edit/refund_serial_selector_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

// Stretch factors shared by the header and the rows, so that their columns line up; out of 600 px
// of free width they ask for 300, 200 and 100.
constexpr int kSerialSelectorNumberFlex = 3;
constexpr int kSerialSelectorSpecFlex = 2;
constexpr int kSerialSelectorTickFlex = 1;

QString serialSelectorGrey() {
    return core_module::R::color().backgroundGray.name();
}

// The three columns of the table: number, specification and the tick.
QHBoxLayout* serialSelectorColumns(QWidget* owner, QWidget* number, QWidget* specification, QWidget* tick) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(number, kSerialSelectorNumberFlex);
    row->addWidget(specification, kSerialSelectorSpecFlex);
    // The tick sits in a wrapper after a stretch, which pushes it to the right edge; with no tick,
    // as in the header, the empty wrapper still claims its share of the width.
    auto* end = new QWidget;
    auto* endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->addStretch(1);
    if (tick) endRow->addWidget(tick);
    row->addWidget(end, kSerialSelectorTickFlex);
    return row;
}

void serialSelectorPop(QWidget* from) {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop();
        return;
    }
    core_module::RouteHost::pop(from);
}

}  // namespace

QString RefundSerialSelectorRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"onConfirm", onConfirm ? QStringLiteral("Closure") : QStringLiteral("null")},
                     {"key", core_module::routeArgsValue(key)},
                     {"serial", serial ? refundSerialsText(*serial) : QStringLiteral("null")}});
}

// ---- the bloc

PosRefundSerialSelectCubit::PosRefundSerialSelectCubit(std::optional<std::vector<RefundSerial>> serials)
    : BaseBloc(PosRefundSerialSelectState{.displaySerials = serials, .allSerials = serials}) {
    on<RefundSerialSelectorSearchEvent>(&PosRefundSerialSelectCubit::onSearch);
    on<RefundRefundSerialSelectedEvent>(&PosRefundSerialSelectCubit::onSelected);
}

// The page closes the cubit before this runs, so the check avoids a second close(); an owner that
// doesn't close it is covered here.
PosRefundSerialSelectCubit::~PosRefundSerialSelectCubit() {
    if (!isClosed()) close();
}

// Filters by case-insensitive substring: with the query "ab", "xAB12" stays and "A1B" goes. An
// absent list stays absent, whereas a search without a match gives a present but empty list;
// render() treats the two differently.
std::optional<std::vector<RefundSerial>> PosRefundSerialSelectCubit::shown(
    const std::optional<std::vector<RefundSerial>>& all) const {
    if (query_.isEmpty() || !all) return all;
    std::vector<RefundSerial> matching;
    for (const auto& entry : *all)
        if (QString::fromStdString(entry.serialNo).contains(query_, Qt::CaseInsensitive))
            matching.push_back(entry);
    return matching;
}

void PosRefundSerialSelectCubit::onSearch(const RefundSerialSelectorSearchEvent& event) {
    query_ = event.text;
    emitWith(&PosRefundSerialSelectState::displaySerials, shown(state().allSerials));
}

void PosRefundSerialSelectCubit::onSelected(const RefundRefundSerialSelectedEvent& event) {
    // displaySerials has a value exactly when allSerials has one, so this check also makes the
    // dereference of allSerials below valid.
    if (!state().displaySerials || state().displaySerials->empty()) return;
    // The new tick is the opposite of the one in the event, not of the stored one: an event with
    // "S1" unticked ticks each entry numbered "S1", and the same event sent twice still leaves
    // them ticked.
    auto next = state();
    // an entry of that number is shown exactly when the tapped one is
    for (auto& entry : *next.allSerials)
        if (entry.serialNo == event.serial.serialNo) entry.isSelected = !event.serial.isSelected;
    // Rebuilt from the changed full list with the current query, or the rows would go on showing
    // the old tick.
    next.displaySerials = shown(next.allSerials);
    emit(std::move(next));
}

// ---- the phone layout

PosRefundSerialSelectMobile::PosRefundSerialSelectMobile(PosRefundSerialSelectCubit& cubit,
                                                         std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("PosRefundSerialSelectMobile"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.select_serial_no()}));

    const auto search = [this](const QString& text) { cubit_.add(RefundSerialSelectorSearchEvent{text}); };
    search_ = new core_module::PavuSearchBar({.hintText = s.enter_serial_details(),
                                              .onChanged = search,
                                              .onSearch = search,
                                              .onScan = search,
                                              .fillScanResult = true,
                                              .margin = QMargins(16, 8, 16, 8),
                                              .hideSearchButton = true,
                                              .hideSortFilterButton = true,
                                              .hideFilterButton = true,
                                              .debounceMilliseconds = 500,
                                              .look = core_module::PavuSearchBar::Look::panel});
    column->addWidget(search_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* table = new QWidget;
    auto* tableColumn = core_module::columnLayout(table, {16, 0, 16, 8}, 0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("refundSerialHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#refundSerialHeader { background: %1; border-top-left-radius: 8px; "
                                         "border-top-right-radius: 8px; }")
                              .arg(serialSelectorGrey()));
    const auto bold = core_module::R::style().bodyMedium.bold();
    serialSelectorColumns(header, new core_module::TextView(s.serial_no(), bold),
                          new core_module::TextView(s.specification_t(), bold), nullptr);
    tableColumn->addWidget(header);
    // The rows get a layout of their own, so render() can append to it and they still stay between
    // the header and the stretch that holds them at the top.
    list_ = new QVBoxLayout;
    list_->setSpacing(0);
    tableColumn->addLayout(list_);
    tableColumn->addStretch(1);
    scroll->setWidget(table);
    column->addWidget(scroll, 1);

    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 16);
    confirm_ = core_module::PrimaryButton::full(s.confirm_t(), {.onTap = std::move(onConfirm), .height = 44});
    bottomRow->addWidget(confirm_);
    column->addWidget(bottom);

    // list_ has to exist by now, since render() adds to it. The direct call fills the table from
    // the current state without waiting for a change.
    states_ = cubit_.stream().listen([this](const PosRefundSerialSelectState& state) { render(state); });
    render(cubit_.state());
}

PosRefundSerialSelectMobile::~PosRefundSerialSelectMobile() {
    // The listener captures this, so it must not be called once the layout is gone.
    states_.cancel();
}

QWidget* PosRefundSerialSelectMobile::buildRow(const RefundSerial& serial, int index, bool last) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("refundSerialRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    const QString border = QStringLiteral("#E4E7EC");
    // Rows alternate by index: 0 is grey, 1 white, 2 grey. The rule's brace is left open here so
    // that the last row can add its bottom border and rounded corners before it is closed.
    QString sheet = QStringLiteral(
                        "#refundSerialRow { background: %1; border-left: 1px solid %2; "
                        "border-right: 1px solid %2;")
                        .arg(index % 2 == 1 ? QStringLiteral("white") : serialSelectorGrey(), border);
    if (last)
        sheet += QStringLiteral(
                     " border-bottom: 1px solid %1; border-bottom-left-radius: 8px; "
                     "border-bottom-right-radius: 8px;")
                     .arg(border);
    row->setStyleSheet(sheet + QStringLiteral(" }"));
    const auto style = core_module::R::style().bodyMedium;
    auto* number = new core_module::TextView(QString::fromStdString(serial.serialNo), style);
    auto* specification =
        new core_module::TextView(QString::fromStdString(serial.specification.value_or("")), style);
    auto* box = new core_module::PavuCheckbox(serial.isSelected);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);  // the row takes the tap
    box->setAccessibleName(QString::fromStdString(serial.serialNo));
    boxes_.push_back(box);
    serialSelectorColumns(row, number, specification, box);
    area->setChild(row);
    area->setAccessibleName(QString::fromStdString(serial.serialNo));
    // The entry is captured as a copy, because the reference points into a state that may be
    // replaced before the tap comes.
    area->setOnTap([this, serial] { cubit_.add(RefundRefundSerialSelectedEvent{serial}); });
    rows_.push_back(area);
    return area;
}

void PosRefundSerialSelectMobile::render(const PosRefundSerialSelectState& state) {
    // the tap that asked for this may still be running in a row: rows go on the next turn
    for (auto* widget : shownWidgets_) {
        // Hiding takes the old widget out of the layout at once, so it doesn't sit beside its
        // replacement until the deferred delete runs.
        widget->hide();
        widget->deleteLater();
    }
    // These lists hold plain pointers to widgets now due for deletion; buildRow() fills rows_ and
    // boxes_ again.
    shownWidgets_.clear();
    rows_.clear();
    boxes_.clear();
    empty_ = nullptr;
    if (!state.displaySerials) {
        empty_ = new core_module::ListEmptyView({.text = pos_module::PosTexts::current().tip_empty_items()});
        list_->addWidget(empty_);
        shownWidgets_.push_back(empty_);
        return;
    }
    const auto& shown = *state.displaySerials;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* row = buildRow(shown[i], int(i), i + 1 == shown.size());
        list_->addWidget(row);
        shownWidgets_.push_back(row);
    }
}

// ---- the page

RefundSerialSelectorPage::RefundSerialSelectorPage(std::optional<std::vector<RefundSerial>> serial,
                                                   RefundSerialsConfirm onConfirm, QWidget* parent)
    : WidthLayoutsPage(parent),
      onConfirm_(std::move(onConfirm)),
      cubit_(std::make_unique<PosRefundSerialSelectCubit>(std::move(serial))) {
    setObjectName(QStringLiteral("RefundSerialSelectorPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RefundSerialSelectorPage { background: white; }"));
    setDesk(new QWidget);
    setMobile(new PosRefundSerialSelectMobile(*cubit_, [this] { confirm(); }));
    stack_->setCurrentWidget(mobile_);
}

RefundSerialSelectorPage::~RefundSerialSelectorPage() {
    // Left to QWidget, the child would be deleted after the page's members, and thus after cubit_,
    // to which the layout holds a reference.
    delete mobile_;  // its subscription goes before the bloc
    mobile_ = nullptr;
    cubit_->close();
}

// Passes on the complete list with its ticks, including unticked entries and those the search
// hides, so the receiver has to look at isSelected. With an absent or empty list it shows a toast
// and the page stays open.
void RefundSerialSelectorPage::confirm() {
    const auto all = cubit_->state().allSerials.value_or(std::vector<RefundSerial>{});
    if (all.empty()) {
        core_module::showToast(pos_module::PosTexts::current().please_select_items());
        return;
    }
    if (onConfirm_) onConfirm_(all);
    serialSelectorPop(this);
}

// The page is created without a parent, so whoever calls the builder has to place or delete it.
core_module::RouteDeclaration refundSerialSelectorRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kRefundSerialSelectorRouteName);
    route.builder = [](const core_module::PageRouteInfo& info) -> QWidget* {
        const auto args = core_module::routeArgs<RefundSerialSelectorRouteArgs>(
            info, RefundSerialSelectorRouteArgs::kHasDefault);
        return new RefundSerialSelectorPage(args->serial, args->onConfirm);
    };
    return route;
}

}  // namespace pos_module
