/*
 * Shows the bloc's state as a fixed-size dialog with three stacked pages, one of which is visible
 * at a time. States come in through a subscription to render, which picks the page and rebuilds
 * the table rows. Taps go the other way: they become bloc events or calls to the owner's actions,
 * and the widgets change when the next state is rendered. The bloc is held by reference, so it has
 * to outlive the layout.
 */
#include "pos_module/src/screen/promotion/promotion_desk_layout.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/promotion/promotion_bloc.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/clear_layout.h"
#include "pos_module/src/ui/promotion_scroll_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace pos_module {
namespace {

using core_module::R;
using data_module::PromotionKind;

// Both colours are written as alpha, red, green, blue and are opaque. They enter the style sheets
// through name(), which leaves the alpha out, so a translucent value here would come out solid.
const QColor kPromotionDeskGreyRow = QColor::fromRgba(0xFFF9FAFBu);
const QColor kPromotionDeskHeader = QColor::fromRgba(0xFFF2F4F7u);
// The columns and their shares of the width: type, main product, items, final price, "Buy It".
constexpr std::array<int, 5> kPromotionDeskStretch = {2, 2, 3, 1, 1};

QString promotionDeskText(const std::string& text) {
    return QString::fromStdString(text);
}

// Caps a cell at three lines so that a long label cannot stretch its row without limit.
core_module::TextView* promotionDeskCellText(const QString& text, const core_module::TextStyle& style) {
    auto* view = new core_module::TextView(text, style);
    view->setMaxLines(3);
    return view;
}

// The title bar and the rows both take their margins and gaps from here, which keeps the columns
// lined up. The cells are added with kPromotionDeskStretch; its shares add up to 9, so the items
// column aims at 3/9 of the width left after margins and gaps.
QHBoxLayout* promotionDeskColumns(QWidget* row) {
    auto* line = core_module::rowLayout(row, {16, 8, 16, 8}, 8);
    return line;
}

}  // namespace

// Creates everything that does not depend on a state: header, stacked pages, column titles and
// buttons. The rows themselves come from render. The handlers read actions_ when they run and test
// each callback first, because calling an empty std::function throws.
PromotionDeskLayout::PromotionDeskLayout(PromotionBloc& bloc, PromotionLayoutActions actions, QWidget* parent)
    : QWidget(parent), bloc_(bloc), actions_(std::move(actions)) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("PromotionDeskLayout"), 8);
    setFixedSize(kWidth, kHeight);
    auto* column = core_module::columnLayout(this, {}, 0);
    auto* header = new core_module::CommonDialogHeader(s.promotion(), {.onClose = [this] {
                                                           if (actions_.onClose) actions_.onClose();
                                                       }});
    header->nameCloseByTitle();
    column->addWidget(header);

    // The pages must be added in the order of View: loading at 0, empty at 1, table at 2. render
    // turns the enum value straight into the page index, so a page inserted between them would
    // show the wrong content.
    stack_ = new QStackedLayout;
    auto* loading = core_module::loadingBox();
    stack_->addWidget(loading);
    auto* empty = new core_module::ListEmptyView({.text = s.no_promotion_yet()});
    empty->setObjectName(QStringLiteral("promotionDeskEmpty"));
    stack_->addWidget(empty);

    auto* table = new QWidget;
    auto* tableColumn = core_module::columnLayout(table, {16, 12, 16, 16}, 0);
    auto* titles = new QWidget;
    titles->setObjectName(QStringLiteral("promotionDeskTitles"));
    titles->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the background and rounded corners are not passed
    // down to the title texts inside it.
    titles->setStyleSheet(
        QStringLiteral("#promotionDeskTitles { background: %1; border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }")
            .arg(kPromotionDeskHeader.name()));
    auto* titleLine = promotionDeskColumns(titles);
    const std::array<QString, 5> titleTexts = {s.promotion_type(), s.main_items(), s.to_get_items(),
                                               s.final_price(), s.buy_it()};
    for (size_t i = 0; i < titleTexts.size(); ++i)
        titleLine->addWidget(new core_module::TextView(titleTexts[i], R::style().bodySmall.bold()),
                             kPromotionDeskStretch[i]);
    tableColumn->addWidget(titles);
    auto* rowsBox = new QWidget;
    // Kept as a member because render empties and refills this layout while the scroll area around
    // it stays.
    rows_ = core_module::columnLayout(rowsBox, {}, 0);
    auto* scroll = detail::makePromotionScrollArea(rowsBox, QStringLiteral("promotionDeskRows"));
    tableColumn->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 0);
    buttons->addStretch(1);
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), R::style().bodyMedium), {.onTap =
                                                                             [this] {
                                                                                 if (actions_.onClose)
                                                                                     actions_.onClose();
                                                                             },
                                                                         .height = 40,
                                                                         .width = 120});
    cancel->setAccessibleName(s.cancel_t());
    buttons->addWidget(cancel);
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this] {
                 if (actions_.onConfirm) actions_.onConfirm();
             },
         .height = 40,
         .width = 120});
    confirm->setObjectName(QStringLiteral("promotionDeskConfirm"));
    confirm->setAccessibleName(s.confirm_t());
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    tableColumn->addLayout(buttons);
    stack_->addWidget(table);
    column->addLayout(stack_, 1);

    // Subscribes last, since render works on rows_ and stack_, which have to exist by the time a
    // state arrives.
    states_ = renderBlocStates(this, bloc_, &PromotionDeskLayout::render);
}

PromotionDeskLayout::~PromotionDeskLayout() {
    // Ends the subscription before the members are destroyed, so that no later state reaches a
    // layout that is going away.
    states_.cancel();
}

// Shows the page for the state and, for the table, builds its rows anew. The rows keep no
// selection of their own, so a changed choice or serial list becomes visible through this rebuild.
void PromotionDeskLayout::render(const PromotionState& state) {
    // Loading is tested first, so a state that is still loading with an empty list shows the
    // indicator and not the empty message.
    view_ = state.isLoading ? View::loading : state.promotions.empty() ? View::empty : View::table;
    if (view_ == View::table) {
        clearLayoutNow(rows_);
        // Of three promotions, index 0 is white, index 1 grey and index 2 white again; index 2 is
        // also the last and gets the rounded bottom corners.
        for (size_t i = 0; i < state.promotions.size(); ++i)
            rows_->addWidget(row(state, state.promotions[i], i % 2 == 1, i + 1 == state.promotions.size()));
        // Takes up the spare height, so a few rows stay at the top and are not spread over the
        // table.
        rows_->addStretch(1);
    }
    stack_->setCurrentIndex(static_cast<int>(view_));
}

// Builds one table line, adding its cells in the same order as the titles. The promotion must not
// be null. The tap handler keeps its own shared pointer, so the promotion lives at least as long
// as the row can be tapped.
QWidget* PromotionDeskLayout::row(const PromotionState& state,
                                  const std::shared_ptr<const data_module::PromotionAction>& promotion,
                                  bool odd, bool last) {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("promotionDeskRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setMinimumHeight(60);
    row->setStyleSheet(QStringLiteral("#promotionDeskRow { background: %1; %2 }")
                           .arg(odd ? kPromotionDeskGreyRow.name() : QStringLiteral("white"),
                                last ? QStringLiteral("border-bottom-left-radius: 8px; "
                                                      "border-bottom-right-radius: 8px;")
                                     : QString()));
    auto* line = promotionDeskColumns(row);
    line->addWidget(promotionDeskCellText(promotion->typeLabel(), R::style().bodySmall),
                    kPromotionDeskStretch[0]);

    // The parts are stacked one per line and the absent ones skipped: name "Tea", attribute
    // "Green" and a gift quantity of 2 give "Tea", "Green" and "x2" below each other. Unlike the
    // type and price cells, no line limit is set here.
    QStringList main{promotionDeskText(promotion->name)};
    if (!promotion->attributeValue.empty()) main << promotionDeskText(promotion->attributeValue);
    if (promotion->kind() == PromotionKind::gift)
        main << QStringLiteral("x") +
                    QString::number(static_cast<const data_module::PromotionGift&>(*promotion).qty);
    auto* mainCell = new core_module::TextView(main.join(QLatin1Char('\n')), R::style().bodySmall);
    mainCell->setObjectName(QStringLiteral("promotionDeskMain"));
    line->addWidget(mainCell, kPromotionDeskStretch[1]);
    line->addWidget(itemsCell(state, promotion), kPromotionDeskStretch[2]);
    auto* price = promotionDeskCellText(core_module::MoneyFormatter::format(promotion->finalPrice()),
                                        R::style().bodySmall.bold());
    price->setObjectName(QStringLiteral("promotionDeskFinalPrice"));
    line->addWidget(price, kPromotionDeskStretch[3]);

    const bool chosen = state.isSelected(promotion->id);
    // A picture stands in for a checkbox and has no state of its own. It is picked from the
    // rendered state, so a refused tap leaves it unchanged.
    auto* box = new zu_devora_zar::SingleGestureDetector;
    box->setObjectName(QStringLiteral("promotionDeskBuyIt"));
    box->setChild(chosen
                      ? new core_module::AssetImage(QStringLiteral("images/checkbox_select.svg"), {20, 20},
                                                    R::colorThemeExtension().colors->theme)
                      : new core_module::AssetImage(QStringLiteral("images/checkbox_normal.svg"), {20, 20}));
    box->setAccessibleName(s.buy_it() + QStringLiteral(" ") + promotion->typeLabel());
    box->setProperty("checked", chosen);
    // pressed over a finger's square, the box drawn at its column's left as before
    box->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    // The margins take 20 from the width, all on the right, and 20 from the height, half above and
    // half below. That puts the 20 pixel picture at the left edge and in the middle of the height,
    // while the whole square still reacts to a tap.
    box->layout()->setContentsMargins(0, 10, 20, 10);
    box->setOnTap([this, promotion] { tapBuyIt(promotion); });
    auto* boxCell = new QHBoxLayout;
    boxCell->addWidget(box, 0, Qt::AlignLeft | Qt::AlignVCenter);
    line->addLayout(boxCell, kPromotionDeskStretch[4]);
    return row;
}

// Fills the items column from top to bottom: a caption for add-ons and gifts, then one line per
// bundled item, each followed by a tappable serial line when the item is serial-tracked. Other
// kinds that reach the loop get no caption.
QWidget* PromotionDeskLayout::itemsCell(
    const PromotionState& state, const std::shared_ptr<const data_module::PromotionAction>& promotion) {
    const auto s = pos_module::PosTexts::current();
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("promotionDeskItems"));
    auto* column = core_module::columnLayout(cell, {}, 4);
    const auto kind = promotion->kind();
    // A price drop ends here with a dash, so bundled items would not be listed for it.
    if (kind == PromotionKind::priceDrop) {
        column->addWidget(new core_module::TextView(QStringLiteral("--"), R::style().bodySmall));
        return cell;
    }
    if (kind == PromotionKind::addOn) {
        // The reference points into the promotion, and the cast holds because the kind was tested
        // just above.
        const auto& addPrice = static_cast<const data_module::PromotionAddOn&>(*promotion).addPrice;
        column->addWidget(new core_module::TextView(
            formatWithArgs(s.add_to_get(), {core_module::MoneyFormatter::format(addPrice)}),
            R::style().bodySmall.withColor(R::colorThemeExtension().colors->theme)));
    } else if (kind == PromotionKind::gift) {
        column->addWidget(new core_module::TextView(
            s.free_get(), R::style().bodySmall.withColor(R::colorThemeExtension().colors->theme)));
    }
    for (const auto& item : promotion->bundledItems) {
        // An item "Cup" with quantity 2 and unit "box" reads "Cup X2 /box".
        auto* name = new core_module::TextView(promotionDeskText(item.name) + QStringLiteral(" X") +
                                                   QString::number(item.qty) + QStringLiteral(" /") +
                                                   promotionDeskText(item.unitName),
                                               R::style().bodySmall);
        name->setMaxLines(2);
        column->addWidget(name);
        // The flag is optional, and a missing one counts as not serial-tracked.
        if (!item.isSerial.value_or(false)) continue;
        QStringList chosen;
        // Uses find because the state is const and may have no entry for the item. No entry and an
        // empty list both leave chosen empty, and the line then shows the plain serial number
        // label.
        if (const auto found = state.selectedSerials.find(item.id); found != state.selectedSerials.end())
            for (const auto& serial : found->second) chosen << promotionDeskText(serial);
        auto* serialRow = new QWidget;
        auto* serialLine = new QHBoxLayout(serialRow);
        serialLine->setContentsMargins(0, 0, 0, 0);
        auto* serialText =
            new core_module::TextView(chosen.isEmpty() ? s.serial_no() : chosen.join(QStringLiteral(", ")),
                                      R::style().bodySmall.withColor(R::colorThemeExtension().colors->theme));
        serialText->setMaxLines(2);
        serialLine->addWidget(serialText, 1);
        serialLine->addWidget(new core_module::AssetImage(QStringLiteral("images/pen.svg"), {14, 14},
                                                          R::colorThemeExtension().colors->theme));
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("promotionDeskSerials"));
        tap->setChild(serialRow);
        tap->setMaximumWidth(200);
        tap->setAccessibleName(s.serial_no() + QStringLiteral(" ") + promotionDeskText(item.name));
        // Captures the item by value and the promotion by shared pointer, so the handler does not
        // depend on the loop variable or on the state that was rendered.
        tap->setOnTap([this, promotion, item] {
            if (actions_.chooseSerials) actions_.chooseSerials(promotion, item);
        });
        column->addWidget(tap, 0, Qt::AlignLeft);
    }
    return cell;
}

// The steps depend on their order. The refusal comes first, so a gift the line is too small for
// shows its message and changes nothing. With a gift quantity of 3 on a serial-tracked line of 2,
// the method returns before any event is sent.
void PromotionDeskLayout::tapBuyIt(const std::shared_ptr<const data_module::PromotionAction>& promotion) {
    if (!promotion) return;
    if (const auto refusal = PromotionBloc::giftRefusal(bloc_.parameter(), *promotion)) {
        if (actions_.toast) actions_.toast(*refusal);
        return;
    }
    // Read before the event is added, because the toggle changes this very answer.
    const bool wasChosen = bloc_.state().isSelected(promotion->id);
    bloc_.add(PromotionToggleSelectStatus{promotion});
    // The tap took the promotion out of the choice, so there are no serials to ask for.
    if (wasChosen) return;
    // Points into the promotion's own list, which the caller's shared pointer keeps in place for
    // the length of the call.
    const data_module::PromotionBundledItem* serialItem = nullptr;
    int serialItems = 0;
    for (const auto& item : promotion->bundledItems)
        if (item.isSerial.value_or(false)) {
            ++serialItems;
            serialItem = &item;
        }
    // One tracked item can be opened without asking which is meant. With two, the count is 2 and
    // nothing opens; the user taps the serial line of the item wanted. With none, the pointer is
    // still null and the count test keeps it from being used.
    if (serialItems == 1 && actions_.chooseSerials) actions_.chooseSerials(promotion, *serialItem);
}

}  // namespace pos_module
