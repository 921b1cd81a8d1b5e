#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;

namespace data_module {
struct PromotionAction;
}

namespace pos_module {
class RelatedPromotionBloc;
struct RelatedPromotionState;
}  // namespace pos_module

// What the option cards of the two related-promotion layouts share.
namespace pos_module::detail {

// The head of a card: the kind's icon, title and (desktop card) subtitle; the regular price
// without a promotion.
struct RelatedPromotionHead {
    QString icon;
    QString title;
    QString subtitle;
};
RelatedPromotionHead relatedPromotionHead(const data_module::PromotionAction* promotion);

// One bullet line: a small square in the theme colour and the text.
QWidget* getTitleTip(const QString& text);
// The kind's pill: "To Get Products" for a bundle, "+<add price> To Get" for an add-on.
QWidget* getPromotionLabel(const data_module::PromotionAction& promotion);
// The card's body below its divider: the bullets of the regular price, or the promotion's name
// (at most `nameLines` lines), description, label, items and a bundle's price.
QWidget* relatedPromotionBody(const data_module::PromotionAction* promotion, int nameLines, bool scrollItems);
// The kind's icon, 24 px, in the middle of a rounded tile `side` px square.
struct PromotionIconTile {
    QString objectName;
    QString icon;
    int side = 40;
    int radius = 8;
    QColor background;
    QColor tint;
};
QWidget* promotionIconTile(const PromotionIconTile& tile);
// The divider of the cards: the accent colour fading out at both ends.
QWidget* relatedPromotionDivider();
// The theme-coloured banner: the star, "Special Promotion Available!!!", "Choose the best deal." and,
// when given an action, the close box.
QWidget* relatedPromotionBanner(int starSize, std::function<void()> onClose);
// The selection frame of a card.
QString relatedPromotionFrameStyle(const QString& objectName, bool selected);

// A card of one option (null: the regular price); a tap reports the option's id.
using RelatedPromotionCardMaker =
    std::function<QWidget*(std::shared_ptr<const data_module::PromotionAction>, bool selected,
                           std::function<void(std::optional<int64_t>)>)>;
// Replaces the cards: the regular price first, then each offered promotion; a tap chooses it.
void renderRelatedPromotionCards(QBoxLayout* cards, const RelatedPromotionState& state,
                                 RelatedPromotionBloc& bloc, const RelatedPromotionCardMaker& makeCard);

// "Cancel" (closes) and "Confirm" (finishes), at that height; without a width they take what they are given.
struct RelatedPromotionAnswers {
    QWidget* cancel = nullptr;
    QWidget* confirm = nullptr;
};
RelatedPromotionAnswers relatedPromotionAnswers(RelatedPromotionBloc& bloc, std::function<void()> onClose,
                                                int height, std::optional<int> width);

}  // namespace pos_module::detail
