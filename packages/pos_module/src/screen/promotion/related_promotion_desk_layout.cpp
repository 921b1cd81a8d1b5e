/*
 * Builds the wide related-promotion dialog and keeps it in step with the bloc. The constructor
 * assembles the fixed parts once: a banner over a two-page stack, with the loading box on the
 * first page and the card row plus answer buttons on the second. It then subscribes render, which
 * picks the page for each state and, once loading is over, has the cards replaced. A card takes
 * its selected look at construction; a tap only reports an id, and the new choice becomes visible
 * when a later state brings new cards.
 */
#include "pos_module/src/screen/promotion/related_promotion_desk_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/promotion/related_promotion_card_parts.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/promotion_scroll_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using core_module::R;

// The tall option card of the desktop row: check box, kind tile, title, subtitle, divider, body.
class RelatedPromotionDeskCard : public zu_devora_zar::SingleGestureDetector {
public:
    // A null promotion stands for the regular price. The selected look can't be changed
    // afterwards, so a new selection needs a new card.
    RelatedPromotionDeskCard(std::shared_ptr<const data_module::PromotionAction> promotion, int width,
                             bool isSelected, std::function<void(std::optional<int64_t>)> onTap) {
        const auto head = detail::relatedPromotionHead(promotion.get());
        setObjectName(QStringLiteral("relatedPromotionCard"));
        setProperty("selected", isSelected);
        setAccessibleName(head.title);
        setFixedWidth(width);
        setInterval(kDefaultInterval);
        // The id is taken out here so that the tap handler holds just the id and not the
        // promotion. A promotion with id 7 reports 7, the regular price reports nullopt.
        const std::optional<int64_t> id = promotion ? std::optional<int64_t>(promotion->id) : std::nullopt;
        setOnTap([onTap = std::move(onTap), id] { onTap(id); });
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("relatedPromotionDeskFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        // The style is built from the frame's object name, so the name has to be set before this
        // call.
        frame->setStyleSheet(detail::relatedPromotionFrameStyle(frame->objectName(), isSelected));
        const QColor theme = R::colorThemeExtension().colors->theme;
        auto* column = core_module::columnLayout(frame, {16, 16, 16, 16}, 8);
        auto* top = new QHBoxLayout;
        // Selection swaps the colours: a white icon on the theme colour instead of a grey one on
        // grey. Side and radius keep the struct's defaults, 40 and 8.
        top->addWidget(
            detail::promotionIconTile({.objectName = QStringLiteral("relatedPromotionTile"),
                                       .icon = head.icon,
                                       .background = isSelected ? theme : R::color().backgroundGray,
                                       .tint = isSelected ? QColor(Qt::white) : R::color().text2}));
        top->addStretch(1);
        top->addWidget(isSelected ? new core_module::AssetImage(
                                        QStringLiteral("images/tick_checkbox_selected.svg"), {20, 20}, theme)
                                  : new core_module::AssetImage(
                                        QStringLiteral("images/tick_checkbox_normal.svg"), {20, 20}),
                       0, Qt::AlignTop);
        column->addLayout(top);
        column->addWidget(new core_module::TextView(head.title, R::style().titleMedium.bold()));
        auto* subtitle =
            new core_module::TextView(head.subtitle, R::style().bodySmall.withColor(R::color().text2));
        subtitle->setMaxLines(2);
        column->addWidget(subtitle);
        column->addWidget(detail::relatedPromotionDivider());
        // The stretch gives the body all height left under the divider. Its name may take 4 lines,
        // and long item lists scroll inside the card.
        column->addWidget(detail::relatedPromotionBody(promotion.get(), 4, true), 1);
        setChild(frame);
    }
};

}  // namespace

// The bloc is held by reference and has to outlive this widget.
RelatedPromotionDeskLayout::RelatedPromotionDeskLayout(RelatedPromotionBloc& bloc,
                                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), bloc_(bloc), onClose_(std::move(onClose)) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("RelatedPromotionDeskLayout"), 8);
    setFixedWidth(kWidth);
    setMaximumHeight(kMaxHeight);
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(detail::relatedPromotionBanner(50, [this] {
        if (onClose_) onClose_();
    }));

    // The order of addWidget matters: render addresses the pages by index, 0 for loading and 1 for
    // ready.
    stack_ = new QStackedLayout;
    auto* loading = core_module::loadingBox();
    loading->setMinimumHeight(200);
    stack_->addWidget(loading);

    auto* ready = new QWidget;
    auto* readyColumn = core_module::columnLayout(ready, {0, 16, 0, 16}, 12);
    auto* row = new QWidget;
    // The row stays empty until render fills it. Three cards take 16 + 3 * 263 + 2 * 16 + 16 = 853
    // of the 900 px; a fourth brings it to 1132, and the row has to scroll.
    cards_ = core_module::rowLayout(row, {16, 0, 16, 0}, 16);
    scroll_ = detail::makePromotionScrollArea(row, QStringLiteral("relatedPromotionCardRow"));
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setMinimumHeight(400);
    readyColumn->addWidget(new core_module::HorizontalGestureScrollWrap(scroll_), 1);
    auto* divider = new QWidget;
    divider->setObjectName(QStringLiteral("relatedPromotionDeskDivider"));
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("#relatedPromotionDeskDivider { background: %1; }")
                               .arg(R::color().dividerGray.name()));
    readyColumn->addWidget(divider);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 0, 16, 0);
    bottom->addWidget(new core_module::TextView(s.select_a_promotion_type_to_continue_with_the_order(),
                                                R::style().bodySmall.withColor(R::color().text2)),
                      1);
    // The buttons get their own copy of onClose_, while the banner's lambda reads the member at
    // the time of the click.
    const auto answers = detail::relatedPromotionAnswers(bloc_, onClose_, 40, 120);
    answers.confirm->setObjectName(QStringLiteral("relatedPromotionConfirm"));
    bottom->addWidget(answers.cancel);
    bottom->addWidget(answers.confirm);
    readyColumn->addLayout(bottom);
    stack_->addWidget(ready);
    column->addLayout(stack_, 1);

    // Subscribed last, because render uses stack_ and cards_, which must be set before a state
    // arrives.
    states_ = renderBlocStates(this, bloc_, &RelatedPromotionDeskLayout::render);
}

// Cancelling first keeps a late state from reaching render while the members and child widgets are
// being destroyed.
RelatedPromotionDeskLayout::~RelatedPromotionDeskLayout() {
    states_.cancel();
}

void RelatedPromotionDeskLayout::render(const RelatedPromotionState& state) {
    stack_->setCurrentIndex(state.isLoading ? 0 : 1);
    // While loading, the previous cards stay in place behind the loading page and are replaced by
    // the next loaded state.
    if (state.isLoading) return;
    detail::renderRelatedPromotionCards(cards_, state, bloc_, [](auto promotion, bool selected, auto select) {
        return new RelatedPromotionDeskCard(std::move(promotion), kCardWidth, selected, std::move(select));
    });
}

}  // namespace pos_module
