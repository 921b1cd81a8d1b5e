/*
 * Shows the bloc's promotions as a bottom sheet with a list of cards over two buttons. render
 * picks the visible page, creates cards when the list of promotions changes, and then has each
 * card apply the state. A card's constructor builds what is fixed for its promotion, while apply
 * redraws the frame, the corner mark and the item rows. Taps on a card go through the gift rule to
 * the bloc, serial picking goes to the owner's actions, and serial removal goes from the card
 * directly to the bloc.
 */
#include "pos_module/src/screen/promotion/promotion_mobile_layout.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/painter/custom_paint.h"
#include "core_module/src/ui/painter/painters.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/promotion/promotion_bloc.h"
#include "pos_module/src/screen/promotion/related_promotion_card_parts.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/clear_layout.h"
#include "pos_module/src/ui/promotion_scroll_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using core_module::R;
using data_module::PromotionKind;

// Used both as the size of the corner mark and as its distance from the card's right edge, so the
// two stay in step.
constexpr int kPromotionMobileCorner = 36;
// Written as alpha, red, green, blue.
const QColor kPromotionMobileBorder = QColor::fromRgba(0xFFEAECF0u);
const QColor kPromotionMobilePrice = QColor::fromRgba(0xFFFB6514u);

QString promotionMobileText(const std::string& text) {
    return QString::fromStdString(text);
}

// Looked up at each call and not kept as a constant, so a later redraw can pick up a changed
// theme.
QColor promotionMobileTheme() {
    return R::colorThemeExtension().colors->theme;
}

// The parts of a card's heading that depend on the kind of promotion.
struct PromotionMobileHead {
    QString icon;
    QString title;
    QString subtitle;
};

// Each case casts to the type that belongs to its kind, so a kind and its class have to stay
// paired. The cases are spelled out without a default, which lets a compiler warn when a new kind
// is added and not handled here.
PromotionMobileHead promotionMobileHead(const data_module::PromotionAction& promotion) {
    const auto s = pos_module::PosTexts::current();
    switch (promotion.kind()) {
        // The rate and its percent sign are joined first and then wrapped as one left-to-right
        // run, so a rate of 20 goes into the translated text as the single piece "20%".
        case PromotionKind::priceDrop:
            return {QStringLiteral("images/ic_drop_price.svg"), s.price_drop(),
                    core_module::StringExt::format(
                        s.off_t(),
                        core_module::leftToRightRun(
                            QString::number(
                                static_cast<const data_module::PromotionPriceDrop&>(promotion).discountRate) +
                            QLatin1Char('%')))};
        case PromotionKind::gift:
            return {QStringLiteral("images/ic_gift2.svg"), s.gift_with_purchase(), s.free_get()};
        case PromotionKind::addOn:
            return {
                QStringLiteral("images/icon_add_purchases.svg"), s.add_on_purchases(),
                formatWithArgs(s.to_get(),
                               {core_module::MoneyFormatter::format(
                                   static_cast<const data_module::PromotionAddOn&>(promotion).addPrice)})};
        case PromotionKind::bundle:
            return {QStringLiteral("images/icon_bundle_sale.svg"), s.bundle_sale(), s.to_get1()};
        // Has no heading of its own: it leaves the switch and gets the empty one below, with no
        // icon, title or subtitle.
        case PromotionKind::presale:
            break;
    }
    return {};
}

}  // namespace

// Sets up the pages, the footer and the sheet around them. The cards are left to render, because
// they depend on the promotions in the state.
PromotionMobileLayout::PromotionMobileLayout(PromotionBloc& bloc, PromotionLayoutActions actions,
                                             QWidget* parent)
    : QWidget(parent), bloc_(bloc), actions_(std::move(actions)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PromotionMobileLayout"));
    auto* content = new QWidget;
    // The pages go in as loading, empty, list. render uses the numeric value of View as the index,
    // so this order and the enum have to change together.
    stack_ = new QStackedLayout(content);
    auto* loading = core_module::loadingBox();
    stack_->addWidget(loading);
    stack_->addWidget(new core_module::ListEmptyView({}));
    auto* listBox = new QWidget;
    list_ = core_module::columnLayout(listBox, {16, 12, 16, 12}, 12);
    auto* scroll = detail::makePromotionScrollArea(listBox, QStringLiteral("promotionMobileList"));
    stack_->addWidget(scroll);

    auto* footer = new QWidget;
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(16, 12, 16, 12);
    // No width is given here; the equal stretch of 1 makes both buttons share the footer evenly.
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), R::style().bodyMedium), {.onTap =
                                                                             [this] {
                                                                                 if (actions_.onClose)
                                                                                     actions_.onClose();
                                                                             },
                                                                         .height = 44});
    cancel->setAccessibleName(s.cancel_t());
    buttons->addWidget(cancel, 1);
    auto* add = new core_module::TWElevatedButton(
        new core_module::TextView(s.add_to_cart(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this] {
                 if (actions_.onConfirm) actions_.onConfirm();
             },
         .height = 44});
    add->setAccessibleName(s.add_to_cart());
    buttons->addWidget(add, 1);

    auto* sheet = new core_module::BottomSheetBox(content, s.promotions(), footer);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sheet);

    // Comes after list_ and stack_ are set, because render uses both.
    states_ = renderBlocStates(this, bloc_, &PromotionMobileLayout::render);
}

PromotionMobileLayout::~PromotionMobileLayout() {
    // Stops further states from reaching render while the layout is being destroyed.
    states_.cancel();
}

// Works in two stages: the cards are replaced only if the promotions differ, and then all cards,
// new or kept, apply the state. A tap that only changes the choice therefore goes through the
// second stage alone.
void PromotionMobileLayout::render(const PromotionState& state) {
    view_ = state.isLoading ? View::loading : state.promotions.empty() ? View::empty : View::list;
    if (view_ == View::list) {
        // the cards stay while only the choice changes, so their corner marks repaint only on need
        if (state.promotions != shownPromotions_) {
            // The lists are compared by shared pointer, not by content, so a reload that creates
            // new objects with equal data still rebuilds the cards.
            clearLayoutNow(list_);
            // These are plain pointers to the cards just cleared from the layout, so they have to
            // go in the same step or the loop below would reach old cards.
            cards_.clear();
            for (const auto& promotion : state.promotions) {
                // The card receives its own copy of the actions, while the tap handler goes back
                // to this layout, which applies the gift rule.
                auto* card = new detail::PromotionMobileCard(promotion, actions_,
                                                             [this, promotion] { tapCard(promotion); });
                cards_.push_back(card);
                list_->addWidget(card);
            }
            list_->addStretch(1);
            // Remembers what the cards stand for. Without it the next state would look new and the
            // cards would be built again.
            shownPromotions_ = state.promotions;
        }
        for (auto* card : cards_)
            if (card->apply(state, bloc_)) ++cornerRepaints_;
    }
    stack_->setCurrentIndex(static_cast<int>(view_));
}

// Refuses an unmet gift before anything is sent, as the desk table does. It does not open the
// serial selector after choosing; on a card that starts from the item's own "please select"
// control.
void PromotionMobileLayout::tapCard(const std::shared_ptr<const data_module::PromotionAction>& promotion) {
    if (!promotion) return;
    if (const auto refusal = PromotionBloc::giftRefusal(bloc_.parameter(), *promotion)) {
        if (actions_.toast) actions_.toast(*refusal);
        return;
    }
    bloc_.add(PromotionToggleSelectStatus{promotion});
}

namespace detail {

// Builds the parts that stay the same for the card's lifetime. The choice and the serials are
// missing until apply has run, so a new card has no frame style and empty item rows until then.
PromotionMobileCard::PromotionMobileCard(std::shared_ptr<const data_module::PromotionAction> promotion,
                                         PromotionLayoutActions actions, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), promotion_(std::move(promotion)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("promotionMobileCard"));
    // Reads the member, because the parameter of the same name has already been moved from in the
    // initializer list.
    const auto head = promotionMobileHead(*promotion_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tapArea_ = tap;
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(head.title);
    frame_ = new QWidget;
    frame_->setObjectName(QStringLiteral("promotionMobileFrame"));
    frame_->setAttribute(Qt::WA_StyledBackground);
    // The whole frame is the child of the tap area, so the heading and the space around it react
    // as one target.
    tap->setChild(frame_);
    outer->addWidget(tap);

    auto* column = core_module::columnLayout(frame_, {12, 12, 12, 12}, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(detail::promotionIconTile({.objectName = QStringLiteral("promotionMobileIconTile"),
                                              .icon = head.icon,
                                              .radius = 6,
                                              .background = R::color().theme8,
                                              .tint = promotionMobileTheme()}));
    auto* titles = new QVBoxLayout;
    titles->addWidget(new core_module::TextView(head.title, R::style().bodyMedium.bold()));
    auto* subtitle =
        new core_module::TextView(head.subtitle, R::style().bodySmall.withColor(R::color().text2));
    subtitle->setObjectName(QStringLiteral("promotionMobileSubtitle"));
    titles->addWidget(subtitle);
    // Only a price drop shows the retail price, struck through under the subtitle, for comparison
    // with the final price on the right.
    if (promotion_->kind() == PromotionKind::priceDrop) {
        auto* struck = new core_module::TextView(core_module::MoneyFormatter::format(promotion_->retailPrice),
                                                 R::style().bodySmall.withColor(R::color().text3));
        struck->setObjectName(QStringLiteral("promotionMobileStruckPrice"));
        // Works on a copy and sets it back, since the widget's own font cannot be changed in
        // place.
        auto font = struck->font();
        font.setStrikeOut(true);
        struck->setFont(font);
        titles->addWidget(struck);
    }
    top->addLayout(titles, 1);
    auto* price = new core_module::TextView(core_module::MoneyFormatter::format(promotion_->finalPrice()),
                                            R::style().bodyMedium.bold().withColor(kPromotionMobilePrice));
    price->setObjectName(QStringLiteral("promotionMobileFinalPrice"));
    top->addWidget(price, 0, Qt::AlignTop);
    column->addLayout(top);

    // items_ is set only when there is something to list. apply takes a null items_ as the sign
    // that the card has no items section.
    if (!promotion_->bundledItems.empty()) {
        auto* itemsCard = new QWidget;
        core_module::styleWhiteCard(*itemsCard, QStringLiteral("promotionMobileItems"), 6);
        items_ = new QVBoxLayout(itemsCard);
        items_->setContentsMargins(8, 8, 8, 8);
        column->addWidget(itemsCard);
    }

    // Created as a direct child of the card and left out of the layouts, so it lies over the frame
    // and takes no room from it. That also means nothing places it except resizeEvent.
    auto* corner = new core_module::CustomPaint(
        std::make_shared<core_module::PromotionSelectedCornerPainter>(promotionMobileTheme()), this);
    corner->setObjectName(QStringLiteral("promotionMobileCorner"));
    corner->setFixedSize(kPromotionMobileCorner, kPromotionMobileCorner);
    // Lets taps on the mark through to the card below; otherwise this corner of a chosen card
    // would not react.
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    corner->hide();
    corner_ = corner;
}

// Brings the card in line with the state and returns whether the corner mark had to repaint. The
// frame and corner are handled before the check for items, so cards without items show their
// choice as well.
bool PromotionMobileCard::apply(const PromotionState& state, PromotionBloc& bloc) {
    const auto s = pos_module::PosTexts::current();
    chosen_ = state.isSelected(promotion_->id);
    // A chosen card gets a 2 pixel border in the theme colour, any other a 1 pixel grey one. The
    // selector limits the style to the frame, so the widgets inside do not inherit a border.
    frame_->setStyleSheet(QStringLiteral("#promotionMobileFrame { background: %1; border: %2px solid %3; "
                                         "border-radius: 8px; }")
                              .arg(R::color().formGray.name(),
                                   chosen_ ? QStringLiteral("2") : QStringLiteral("1"),
                                   chosen_ ? promotionMobileTheme().name() : kPromotionMobileBorder.name()));
    tapArea_->setProperty("checked", chosen_);
    corner_->setVisible(chosen_);
    // Keeps the mark above the frame, which is its sibling and would otherwise be able to cover
    // it.
    corner_->raise();
    // A painter with the current theme colour is handed over each time, and setPainter reports
    // whether that calls for a repaint. The result is stored because the item rows still have to
    // be rebuilt before returning.
    const bool repainted = static_cast<core_module::CustomPaint*>(corner_)->setPainter(
        std::make_shared<core_module::PromotionSelectedCornerPainter>(promotionMobileTheme()));
    if (!items_) return repainted;
    // The rows are made again on each call, since the serials listed under an item may have
    // changed while the card itself was kept.
    clearLayoutNow(items_);
    for (const auto& item : promotion_->bundledItems) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = new core_module::TextView(promotionMobileText(item.name), R::style().bodySmall);
        name->setMaxLines(1);
        line->addWidget(name, 1);
        line->addWidget(new core_module::TextView(QStringLiteral("x") + QString::number(item.qty) +
                                                      QStringLiteral(" /") +
                                                      promotionMobileText(item.unitName),
                                                  R::style().bodySmall.withColor(R::color().text2)));
        items_->addWidget(row);
        // An item without the flag, or with it false, is finished after its name row.
        if (!item.isSerial.value_or(false)) continue;
        auto* serialRow = new QWidget;
        auto* serialLine = new QHBoxLayout(serialRow);
        serialLine->setContentsMargins(0, 0, 0, 0);
        serialLine->addWidget(new core_module::TextView(s.serial_no1() + QLatin1Char(':'),
                                                        R::style().bodySmall.withColor(R::color().text2)));
        serialLine->addStretch(1);
        auto* pick = new zu_devora_zar::SingleGestureDetector;
        pick->setObjectName(QStringLiteral("promotionMobilePleaseSelect"));
        auto* pickBox = new QWidget;
        auto* pickLine = new QHBoxLayout(pickBox);
        pickLine->setContentsMargins(0, 0, 0, 0);
        pickLine->addWidget(new core_module::TextView(
            s.please_select(), R::style().bodySmall.withColor(promotionMobileTheme())));
        pickLine->addWidget(
            new core_module::AssetImage(QStringLiteral("images/add.svg"), {14, 14}, promotionMobileTheme()));
        pick->setChild(pickBox);
        pick->setAccessibleName(s.please_select() + QStringLiteral(" ") + promotionMobileText(item.name));
        // The item is captured by value, so the handler does not rely on the loop variable. The
        // promotion comes from the card that holds the row.
        pick->setOnTap([this, item] {
            if (actions_.chooseSerials) actions_.chooseSerials(promotion_, item);
        });
        serialLine->addWidget(pick);
        items_->addWidget(serialRow);
        const auto chosenSerials = state.selectedSerials.find(item.id);
        // No entry means nothing was chosen for the item yet, so the row with the picker stands
        // alone.
        if (chosenSerials == state.selectedSerials.end()) continue;
        // One row per serial: two chosen serials give two rows below the picker, each with its own
        // remove button.
        for (const auto& serial : chosenSerials->second) {
            auto* numberRow = new QWidget;
            auto* numberLine = new QHBoxLayout(numberRow);
            numberLine->setContentsMargins(0, 0, 0, 0);
            numberLine->addWidget(
                new core_module::TextView(promotionMobileText(serial), R::style().bodySmall), 1);
            auto* remove = new zu_devora_zar::SingleGestureDetector;
            remove->setObjectName(QStringLiteral("promotionMobileRemoveSerial"));
            remove->setChild(new core_module::AssetImage(QStringLiteral("images/trash.svg"), {16, 16}));
            remove->setAccessibleName(s.delete_() + QStringLiteral(" ") + promotionMobileText(serial));
            // The bloc is captured by reference, so its lifetime token is tested before use. The
            // item id and the serial are copies, and the bloc finds the entry by these values, not
            // by row position. The row disappears when the resulting state is applied.
            remove->setOnTap([&bloc, alive = bloc.lifetime(), id = item.id, serial] {
                if (alive) bloc.add(PromotionRemoveSerialEvent{.itemId = id, .serial = serial});
            });
            numberLine->addWidget(remove);
            items_->addWidget(numberRow);
        }
    }
    return repainted;
}

bool PromotionMobileCard::tap() {
    // The cast holds because the constructor stores a SingleGestureDetector in tapArea_; its
    // answer is passed on unchanged.
    return static_cast<zu_devora_zar::SingleGestureDetector*>(tapArea_)->tap();
}

void PromotionMobileCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Puts the mark in the top right corner again after each change of width: on a card 343 wide
    // it starts at x = 343 - 36 = 307.
    corner_->move(width() - kPromotionMobileCorner, 0);
}

}  // namespace detail

}  // namespace pos_module
