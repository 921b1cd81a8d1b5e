/*
 * Builds the phone form of the related-promotion dialog: a banner, then either a loading box or a
 * vertical list of compact cards above two equally wide buttons. The constructor creates both
 * stack pages once and subscribes render last. Each state switches the page, and a loaded one has
 * the cards replaced through a maker that returns the compact card. A chosen card also carries a
 * corner mark that lies outside any layout, so the card positions it itself whenever it is
 * resized.
 */
#include "pos_module/src/screen/promotion/related_promotion_mobile_layout.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/src/screen/promotion/related_promotion_card_parts.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/promotion_scroll_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using core_module::R;

// Serves as both the size of the mark and its distance from the card's right edge, so the two
// can't drift apart.
constexpr int kRelatedMobileCorner = 24;

// The compact option card of the mobile list: kind tile beside the title, divider and body; a
// chosen card wears the activity mark over its top right corner.
class RelatedPromotionMobileCard : public zu_devora_zar::SingleGestureDetector {
public:
    // Follows the same contract as the desktop card: null means the regular price, and selection
    // is fixed at construction. The head's subtitle is not shown here.
    RelatedPromotionMobileCard(std::shared_ptr<const data_module::PromotionAction> promotion, bool isSelected,
                               std::function<void(std::optional<int64_t>)> onTap) {
        const auto head = detail::relatedPromotionHead(promotion.get());
        setObjectName(QStringLiteral("relatedPromotionCard"));
        setProperty("selected", isSelected);
        setAccessibleName(head.title);
        const std::optional<int64_t> id = promotion ? std::optional<int64_t>(promotion->id) : std::nullopt;
        setOnTap([onTap = std::move(onTap), id] { onTap(id); });
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("relatedPromotionMobileFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setStyleSheet(detail::relatedPromotionFrameStyle(frame->objectName(), isSelected));
        const QColor theme = R::colorThemeExtension().colors->theme;
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(12, 12, 12, 12);
        // Aligned to the top so that the tile stays level with the title when the body grows tall.
        row->addWidget(
            detail::promotionIconTile({.objectName = QStringLiteral("relatedPromotionMobileTile"),
                                       .icon = head.icon,
                                       .side = 36,
                                       .radius = 6,
                                       .background = isSelected ? theme : R::color().backgroundGray,
                                       .tint = isSelected ? QColor(Qt::white) : R::color().text2}),
            0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->addWidget(new core_module::TextView(head.title, R::style().bodyMedium.bold()));
        column->addWidget(detail::relatedPromotionDivider());
        // The name gets at most 2 lines and the items don't scroll on their own; the list around
        // the cards does the scrolling.
        column->addWidget(detail::relatedPromotionBody(promotion.get(), 2, false));
        row->addLayout(column, 1);
        setChild(frame);
        // The mark is a direct child of the card, not of the frame's layout, so that it can
        // overlap the frame. On an unselected card mark_ stays null, which resizeEvent checks.
        if (isSelected) {
            mark_ = new core_module::AssetImage(QStringLiteral("images/icon_activity_selected.svg"),
                                                {qreal(kRelatedMobileCorner), qreal(kRelatedMobileCorner)},
                                                theme, false, this);
            mark_->setObjectName(QStringLiteral("relatedPromotionSelectedMark"));
            // Lets a tap on the corner pass through the mark, so that the area it covers still
            // selects the card.
            mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        zu_devora_zar::SingleGestureDetector::resizeEvent(event);
        // With a card 360 px wide the mark starts at x = 336 and ends flush with the right edge.
        // Raising it keeps it above the frame.
        if (mark_) {
            mark_->setGeometry(width() - kRelatedMobileCorner, 0, kRelatedMobileCorner, kRelatedMobileCorner);
            mark_->raise();
        }
    }

private:
    QWidget* mark_ = nullptr;
};

}  // namespace

RelatedPromotionMobileLayout::RelatedPromotionMobileLayout(RelatedPromotionBloc& bloc,
                                                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), bloc_(bloc), onClose_(std::move(onClose)) {
    core_module::styleWhiteCard(*this, QStringLiteral("RelatedPromotionMobileLayout"), 8);
    auto* column = core_module::columnLayout(this, {}, 0);
    // An empty callback leaves the banner without its close box, so on this layout Cancel is what
    // calls onClose_.
    column->addWidget(detail::relatedPromotionBanner(40, {}));

    // Loading must be added first and ready second, matching the indices 0 and 1 in render.
    stack_ = new QStackedLayout;
    auto* loading = core_module::loadingBox();
    stack_->addWidget(loading);
    auto* ready = new QWidget;
    auto* readyColumn = new QVBoxLayout(ready);
    readyColumn->setContentsMargins(12, 12, 12, 12);
    auto* list = new QWidget;
    cards_ = core_module::columnLayout(list, {}, 12);
    auto* scroll = detail::makePromotionScrollArea(list, QStringLiteral("relatedPromotionMobileList"));
    // The buttons sit outside the scroll area, so they stay in view however long the list is; the
    // stretch hands the list the spare height.
    readyColumn->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    // No width is given, so the equal stretch factors below split the row in half between the
    // buttons.
    const auto answers = detail::relatedPromotionAnswers(bloc_, onClose_, 44, std::nullopt);
    buttons->addWidget(answers.cancel, 1);
    buttons->addWidget(answers.confirm, 1);
    readyColumn->addLayout(buttons);
    stack_->addWidget(ready);
    column->addLayout(stack_, 1);

    // Has to come after stack_ and cards_ are set, since render dereferences both.
    states_ = renderBlocStates(this, bloc_, &RelatedPromotionMobileLayout::render);
}

RelatedPromotionMobileLayout::~RelatedPromotionMobileLayout() {
    // Ends the subscription before the widgets that render works on are destroyed.
    states_.cancel();
}

void RelatedPromotionMobileLayout::render(const RelatedPromotionState& state) {
    stack_->setCurrentIndex(state.isLoading ? 0 : 1);
    // A loading state carries nothing to draw, so the existing cards are left alone until a loaded
    // one arrives.
    if (state.isLoading) return;
    detail::renderRelatedPromotionCards(cards_, state, bloc_, [](auto promotion, bool selected, auto select) {
        return new RelatedPromotionMobileCard(std::move(promotion), selected, std::move(select));
    });
}

}  // namespace pos_module
