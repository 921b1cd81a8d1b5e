/*
 * Shows the channel orders of one bloc as a column of cards under a search bar and status chips,
 * and turns what the user does there into bloc events. Search text, chip taps, pull to refresh and
 * loading more go into the bloc; its state stream comes back to two separate listeners, one for
 * the chips and one for the card list. Both remember what they last showed, so a state that
 * changes nothing for them leaves their widgets standing. The widgets hold the bloc by reference,
 * so it must outlive them, and each ends its subscriptions in its destructor.
 */
#include "pos_module/src/screen/order_verification/order_verification_list_mobile_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/order_verification/order_channel_status.h"
#include "pos_module/src/screen/order_verification/order_verification_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/drop_later.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace pos_module {

namespace {

using core_module::R;

constexpr std::chrono::milliseconds kOrderVerificationMobileTapInterval{150};
// Gives both the set and the left to right order of the chips. A status missing here has no chip,
// so if the bloc filters by such a status no chip is drawn as chosen.
constexpr OrderChannelStatus kOrderVerificationMobileChips[] = {
    OrderChannelStatus::all, OrderChannelStatus::pendingVerification, OrderChannelStatus::completed,
    OrderChannelStatus::voided};

// One line of the card; a long text is cut by the card's edge rather than widening it.
QLabel* orderVerificationMobileLabel(QStringList& texts, const QString& text,
                                     const core_module::TextStyle& style, bool cut = false) {
    // Each label also leaves its text in the caller's list. The card later joins that list into
    // its accessible name, so the order in which labels are made is the order in which they are
    // read out.
    texts << text;
    auto* label = new QLabel(text);
    label->setFont(style.font());
    core_module::setTextColor(*label, style.color);
    // With the Ignored policy the layout disregards the label's own width. Otherwise an unwrapped
    // label would demand room for its whole text and push the card wider than the window.
    if (cut) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// "Title: value" in grey and black on one line.
QHBoxLayout* orderVerificationMobileEntry(QStringList& texts, const QString& title, const QString& value) {
    const auto& style = R::style();
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(orderVerificationMobileLabel(texts, title, style.bodySmall.withColor(R::color().text2)));
    auto* shown =
        orderVerificationMobileLabel(texts, value, style.bodySmall.withColor(R::color().text1), true);
    // The value may be clipped on screen, so the tooltip carries it in full.
    shown->setToolTip(value);
    row->addWidget(shown, 1);
    return row;
}

// One status chip (`_StatusCell`): white, or the theme colour when chosen.
QWidget* orderVerificationMobileChip(OrderChannelStatus status, bool chosen, std::function<void()> onTap) {
    const QString text = orderChannelStatusLabel(status);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("orderVerificationChip"));
    const QColor theme = R::colorThemeExtension().colors->theme;
    // The three places are text, background and border colour: a chosen chip gets white, theme,
    // theme, and the others get text1, white, moduleGray. The object name in the selector limits
    // the rule to the label itself.
    label->setStyleSheet(
        QStringLiteral("#orderVerificationChip { border-radius: 14px; padding: 4px 12px; color: %1; "
                       "background: %2; border: 1px solid %3; }")
            .arg(chosen ? QStringLiteral("white") : R::color().text1.name(),
                 chosen ? theme.name() : QStringLiteral("white"),
                 chosen ? theme.name() : R::color().moduleGray.name()));
    auto* chip = new zu_devora_zar::SingleGestureDetector;
    chip->setInterval(kOrderVerificationMobileTapInterval);
    chip->setChild(label);
    // the pill as drawn, pressed over a finger's height
    chip->layout()->setAlignment(label, Qt::AlignVCenter);
    chip->setMinimumHeight(core_module::kMinTouchTarget);
    chip->setAccessibleName(text);
    chip->setOnTap(std::move(onTap));
    return chip;
}

}  // namespace

// Reads the record only while building and keeps no reference to it, so a changed order needs a
// new cell. The same callback serves both ways in: a tap on the card passes false, the verify
// button passes true.
OrderVerificationCell::OrderVerificationCell(const data_module::OrderChannelRecordEntity& record,
                                             bool canVerify, std::function<void(bool canEditor)> onOpen,
                                             QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const auto& style = R::style();
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("orderVerificationCard"), 8);
    auto* column = core_module::columnLayout(card, {12, 10, 12, 10}, 6);

    auto* head = new QHBoxLayout;
    head->addWidget(orderVerificationMobileLabel(texts_, core_module::textOrDashes(record.number),
                                                 style.titleSmall.withColor(R::color().text1)),
                    1);
    auto* pill = orderChannelStatusPill(orderChannelStatusFromCode(record.orderStatus));
    // The pill is not made by the label helper, so its text is added by hand. Doing it here places
    // the status between the order number and the external order in the accessible name.
    texts_ << pill->text();
    head->addWidget(pill);
    column->addLayout(head);
    column->addLayout(orderVerificationMobileEntry(texts_, s.external_order(),
                                                   core_module::textOrDashes(record.externalNo)));
    column->addLayout(orderVerificationMobileEntry(texts_, s.customer_name(),
                                                   core_module::textOrDashes(record.contactName)));
    column->addLayout(
        orderVerificationMobileEntry(texts_, s.phone_no(), core_module::textOrDashes(record.contactPhone)));
    // An empty result, as the check below expects for a time with nothing to show, becomes two
    // dashes so the line never looks unfinished.
    const QString date = data_module::displayDateEnUsOrEmpty(QString::fromStdString(record.time),
                                                             config_module::Config::symbol().dateTimeFormat);
    column->addLayout(
        orderVerificationMobileEntry(texts_, s.date(), date.isEmpty() ? QStringLiteral("--") : date));
    column->addLayout(
        orderVerificationMobileEntry(texts_, s.order_source(), core_module::textOrDashes(record.sourceName)));

    auto* foot = new QHBoxLayout;
    foot->addWidget(
        orderVerificationMobileLabel(texts_, s.total_amount(), style.bodySmall.withColor(R::color().text2)));
    // The stretch takes the free width, which keeps the title at the left edge and the amount at
    // the right.
    foot->addStretch(1);
    foot->addWidget(orderVerificationMobileLabel(
        texts_, core_module::formatCurrency(QString::fromStdString(record.actual)),
        style.titleSmall.withColor(R::color().text1)));
    column->addLayout(foot);

    tap_ = new zu_devora_zar::SingleGestureDetector;
    tap_->setInterval(kOrderVerificationMobileTapInterval);
    tap_->setChild(card);
    tap_->setOnTap([onOpen] { onOpen(false); });
    // Must come after all the labels above, since the join copies the texts collected up to this
    // point. The verify button is not part of it and gets its own name below.
    tap_->setAccessibleName(texts_.join(QLatin1Char(' ')));
    tap_->setProperty("accessibleRole", QStringLiteral("button"));
    auto* layout = core_module::columnLayout(this, {}, 4);
    layout->addWidget(tap_);
    // The button is placed below the tap area, not inside it, so pressing it does not also count
    // as a tap on the card. When the order can't be verified, verify_ stays null.
    if (canVerify) {
        auto* text = new core_module::TextView(
            s.verification_t(), style.labelLarge.withColor(R::colorThemeExtension().colors->theme));
        auto* verify =
            new core_module::TWOutlineButton(text, {.onTap = [onOpen] { onOpen(true); },
                                                    .height = core_module::kMinTouchTarget,
                                                    .borderColor = R::colorThemeExtension().colors->theme,
                                                    .throttle = true});
        // The order number is added because every card with this button shows the same caption,
        // and a spoken name must tell them apart.
        verify->setAccessibleName(s.verification_t() + QLatin1Char(' ') +
                                  core_module::textOrDashes(record.number));
        verify_ = verify;
        layout->addWidget(verify);
    }
}

// The list widget is created before the subscription because render writes to it. The call at the
// end shows the state the bloc already holds, so the view does not depend on a further change to
// fill itself.
OrderVerificationListView::OrderVerificationListView(OrderVerificationBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = pos_module::PosTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildCell(index); },
         .onRefresh =
             [this] {
                 // The bloc may already be closed while the list is still on screen, so the
                 // callbacks check before adding an event.
                 if (!bloc_.isClosed()) bloc_.add(OrderVerificationRefreshEvent{});
             },
         .onLoadMore =
             [this] {
                 if (!bloc_.isClosed()) bloc_.add(OrderVerificationLoadMoreEvent{});
             },
         .separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8),
         .emptyView = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here()),
         .padding = QMargins(12, 8, 12, 8)});
    column->addWidget(list_);
    disposeBag().add(bloc_.stream().listen([this](const OrderVerificationState& state) { render(state); }));
    render(bloc_.state());
}

OrderVerificationListView::~OrderVerificationListView() {
    // The stream callback captures this, so it has to be cut off before the members it uses are
    // destroyed.
    disposeBag().dispose();
}

OrderVerificationCell* OrderVerificationListView::cellAt(int index) const {
    // Gives null in three cases: an index out of range, a gap left when cards were built out of
    // order, and a card that has since been deleted, which the QPointer notices.
    return index >= 0 && size_t(index) < cells_.size() ? cells_[size_t(index)].data() : nullptr;
}

QWidget* OrderVerificationListView::buildCell(int index) {
    const auto items = bloc_.state().pagingState.items();
    // The list can ask for an index that the bloc's current items no longer cover. It still gets a
    // widget, a blank one, and nothing is recorded in cells_.
    if (index < 0 || size_t(index) >= items.size()) return new QWidget;
    const auto& record = items[size_t(index)];
    // The record belongs to the local items and is gone when this method returns, so the tap
    // callback captures the id by value.
    const int64_t id = record.id;
    auto* cell = new OrderVerificationCell(record, OrderVerificationBloc::canVerify(record),
                                           [this, id](bool canEditor) { bloc_.openDetail(id, canEditor); });
    // Cards need not be built in order. With two entries and index 5 the vector grows to six, and
    // places 2 to 4 stay null until their cards are built.
    if (cells_.size() <= size_t(index)) cells_.resize(size_t(index) + 1);
    cells_[size_t(index)] = cell;
    return cell;
}

// Compares the new orders with those last shown, as JSON text, so a change in any serialised field
// counts. From A, B to A, B, C the start is the same and the built cards stay. From A, B to a
// changed A, or to A alone, it differs and the list starts over. The size test comes first and
// also stops std::equal from reading past the end of a shorter list.
void OrderVerificationListView::render(const OrderVerificationState& state) {
    std::vector<std::string> records;
    for (const auto& record : state.pagingState.items())
        records.push_back(data_module::json::dumpText(record.toJson()));
    // the list keeps the cards it built: other orders (or a changed one) under them are built anew
    const bool sameStart = records.size() >= shownRecords_.size() &&
                           std::equal(shownRecords_.begin(), shownRecords_.end(), records.begin());
    if (!sameStart) {
        cells_.clear();
        // The state without pages makes the list let go of its old cards before the real state
        // arrives below. It is skipped when nothing was shown, as there are no cards to drop.
        if (!shownRecords_.empty()) list_->setPagingState({.hasPages = false, .isLoading = true});
    }
    // Becomes the base for the next comparison, also when the start was unchanged, so appended
    // pages are included from then on.
    shownRecords_ = std::move(records);
    list_->setPagingState(state.pagingState.snapshot());
}

OrderVerificationListMobileLayout::OrderVerificationListMobileLayout(OrderVerificationBloc& bloc,
                                                                     QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("OrderVerificationListMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#OrderVerificationListMobileLayout { background: #F2F4F7; }"));
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.order_verification()}));
    search_ = core_module::PavuSearchBar::listHead(s.hint_order_verification_search(),
                                                   [this](const QString& text) { onSearchText(text); });
    column->addWidget(search_);

    // `_StatusFilterView`
    auto* chips = new QWidget;
    auto* chipRow = core_module::rowLayout(chips, {12, 0, 12, 8}, 8);
    // The slots are permanent and only the chip inside each is replaced. That keeps the order of
    // the row and lets chips_ hold plain pointers for the life of the layout.
    for (const auto status : kOrderVerificationMobileChips) {
        auto* slot = new QWidget;
        auto* slotRow = new QHBoxLayout(slot);
        slotRow->setContentsMargins(0, 0, 0, 0);
        chipRow->addWidget(slot);
        chips_.emplace_back(status, slot);
    }
    chipRow->addStretch(1);
    column->addWidget(chips);

    // The list subscribes to the bloc on its own, so this layout has to follow only the chosen
    // status.
    list_ = new OrderVerificationListView(bloc_);
    column->addWidget(list_, 1);
    disposeBag().add(bloc_.stream().listen(
        [this](const OrderVerificationState& state) { renderChips(state.orderStatus); }));
    // a verified order leaves the pending list: reload while this layout is the one shown
    disposeBag().add(core_module::EventHub::on<OrderVerificationCompleteEvent>().listen(
        [this](const OrderVerificationCompleteEvent&) {
            if (isVisible() && !bloc_.isClosed()) bloc_.add(OrderVerificationRefreshEvent{});
        }));
    // Fills the empty slots for the first time, so it has to run after the loop that creates them.
    renderChips(bloc_.state().orderStatus);
}

OrderVerificationListMobileLayout::~OrderVerificationListMobileLayout() {
    disposeBag().dispose();
}

QWidget* OrderVerificationListMobileLayout::statusChip(OrderChannelStatus status) const {
    // Looks inside the slot, since the chip itself changes. A returned chip is replaced when the
    // chosen status changes, so it should be fetched again and not kept.
    for (const auto& [shown, slot] : chips_)
        if (shown == status && slot->layout()->count() > 0) return slot->layout()->itemAt(0)->widget();
    return nullptr;
}

void OrderVerificationListMobileLayout::onSearchText(const QString& text) {
    if (bloc_.isClosed()) return;
    const QString trimmed = text.trimmed();
    // The text goes in before the refresh so that the refresh searches with it. Blank input such
    // as three spaces is trimmed to nothing and sent as no text, while " A12 " is sent as "A12".
    bloc_.add(OrderVerificationSearchTextChangedEvent{
        .text = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)});
    bloc_.add(OrderVerificationRefreshEvent{});
}

// No chosen status counts as all. The bloc also emits states for paging and loading, and the
// comparison with shownStatus_ keeps those from rebuilding the chips.
void OrderVerificationListMobileLayout::renderChips(std::optional<OrderChannelStatus> chosen) {
    const auto status = chosen.value_or(OrderChannelStatus::all);
    if (chipsShown_ && shownStatus_ == status) return;
    chipsShown_ = true;
    shownStatus_ = status;
    for (const auto& [each, slot] : chips_) {
        auto* row = slot->layout();
        // The old chip may be the very one whose tap led here, so it must not be destroyed while
        // its handler can still be running.
        dropLayoutItemsLater(row);
        // A plain copy for the lambda to capture, independent of the structured binding and the
        // loop.
        const auto mine = each;
        row->addWidget(orderVerificationMobileChip(mine, mine == status, [this, mine] {
            if (!bloc_.isClosed()) bloc_.add(OrderVerificationStatusFilterEvent{.status = mine});
        }));
    }
}

}  // namespace pos_module
