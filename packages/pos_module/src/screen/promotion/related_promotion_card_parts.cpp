/*
 * Builds the widgets from which the related-promotion dialog is put together: heads, bodies,
 * banner, icon tiles, frames and answer buttons. A null promotion stands throughout for the
 * regular price, which is shown as a card like the offers. renderRelatedPromotionCards turns a
 * bloc state into a row of cards through a maker function given by the caller, and taps travel
 * back to the bloc as events. The builders return widgets without a parent, so the caller has to
 * place them in a layout or otherwise take ownership.
 */
#include "pos_module/src/screen/promotion/related_promotion_card_parts.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/promotion/related_promotion_bloc.h"
#include "pos_module/src/ui/clear_layout.h"
#include "pos_module/src/ui/promotion_scroll_area.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module::detail {
namespace {

using core_module::R;
using data_module::PromotionKind;

QColor relatedCardTheme() {
    return R::colorThemeExtension().colors->theme;
}

// A line one pixel high that fades out towards both ends. At a width of 200 the accent is at full
// strength at x = 100 and fully transparent at 0 and 200. The color is read on each paint, not
// kept from construction.
class RelatedPromotionDivider : public QWidget {
public:
    RelatedPromotionDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        const QColor accent = R::colorThemeExtension().colors->theme7;
        QColor clear = accent;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.5, accent);
        gradient.setColorAt(1, clear);
        painter.fillRect(rect(), gradient);
    }
};

QWidget* relatedCardPill(const QString& text, const QColor& color, const QColor& fill) {
    auto* pill = new core_module::TextView(text, R::style().labelSmall.withColor(color));
    pill->setObjectName(QStringLiteral("relatedPromotionLabel"));
    pill->setAttribute(Qt::WA_StyledBackground);
    // QColor::name() leaves out the alpha channel, so a transparent color would come out as
    // "#000000" and paint a black pill. A fill with alpha 0 is therefore written as the word
    // "transparent".
    pill->setStyleSheet(QStringLiteral("#relatedPromotionLabel { background: %1; border-radius: 4px; }")
                            .arg(fill.alpha() == 0 ? QStringLiteral("transparent") : fill.name()));
    pill->setContentsMargins(6, 2, 6, 2);
    // The Maximum policy keeps the pill from being stretched beyond its text when a layout has
    // room to spare.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

}  // namespace

RelatedPromotionHead relatedPromotionHead(const data_module::PromotionAction* promotion) {
    const auto s = pos_module::PosTexts::current();
    if (!promotion)
        return {QStringLiteral("images/promotion_shop.svg"), s.original_price(),
                s.purchase_at_regular_price_without_any_promotions()};
    if (promotion->kind() == PromotionKind::bundle)
        return {QStringLiteral("images/promotion_package.svg"), s.bundle_sales_title(),
                s.more_value_with_curated_product_bundles()};
    if (promotion->kind() == PromotionKind::addOn)
        return {QStringLiteral("images/icon_add_purchases.svg"), s.add_ons(),
                s.pay_extra_to_purchase_high_value_add_ons()};
    // Kinds that are neither bundle nor add-on get an empty head, without icon or texts.
    return {};
}

QWidget* getTitleTip(const QString& text) {
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, 6);
    auto* dot = new QWidget;
    dot->setObjectName(QStringLiteral("relatedPromotionTipDot"));
    // A plain QWidget paints a style sheet background only with this attribute; without it the dot
    // would be invisible.
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setFixedSize(4, 4);
    dot->setStyleSheet(
        QStringLiteral("#relatedPromotionTipDot { background: %1; }").arg(relatedCardTheme().name()));
    line->addWidget(dot, 0, Qt::AlignVCenter);
    // The text takes all the spare width, so the dot stays at the left edge of the row.
    line->addWidget(new core_module::TextView(text, R::style().bodySmall.withColor(R::color().text2)), 1);
    return row;
}

QWidget* getPromotionLabel(const data_module::PromotionAction& promotion) {
    const auto s = pos_module::PosTexts::current();
    if (promotion.kind() == PromotionKind::bundle)
        return relatedCardPill(s.to_get_products(), R::color().green, R::color().green1);
    // The cast below relies on this check of the kind, as only an add-on has addPrice.
    if (promotion.kind() == PromotionKind::addOn)
        return relatedCardPill(
            formatWithArgs(s.to_get(),
                           {core_module::formatCurrency(
                               static_cast<const data_module::PromotionAddOn&>(promotion).addPrice)}),
            R::color().buttonBlue, R::color().blue10);
    // Other kinds get an empty, transparent pill instead of null, so the caller can add the result
    // to a layout without a check.
    return relatedCardPill(QString(), Qt::transparent, Qt::transparent);
}

// Stacks name, description, label and items, and for a bundle its price. With scrollItems the item
// list fills the space left over and scrolls, which suits cards of a fixed height; without it the
// body grows with the number of items.
QWidget* relatedPromotionBody(const data_module::PromotionAction* promotion, int nameLines,
                              bool scrollItems) {
    const auto s = pos_module::PosTexts::current();
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 6);
    if (!promotion) {
        column->addWidget(getTitleTip(s.standard_pricing()));
        column->addWidget(getTitleTip(s.regular_checkouts()));
        // Pushes the two tips to the top when the card is taller than they need.
        column->addStretch(1);
        return body;
    }
    auto* name =
        new core_module::TextView(QString::fromStdString(promotion->name), R::style().bodyMedium.bold());
    name->setObjectName(QStringLiteral("relatedPromotionName"));
    name->setMaxLines(nameLines);
    column->addWidget(name);
    // An empty description gets no widget at all, so it leaves no blank line or extra spacing in
    // the column.
    if (!promotion->attributeValue.empty()) {
        auto* description = new core_module::TextView(QString::fromStdString(promotion->attributeValue),
                                                      R::style().bodySmall.withColor(R::color().text2));
        description->setObjectName(QStringLiteral("relatedPromotionDescription"));
        description->setMaxLines(2);
        column->addWidget(description);
    }
    column->addWidget(getPromotionLabel(*promotion), 0, Qt::AlignLeft);
    auto* items = new QWidget;
    auto* itemColumn = core_module::columnLayout(items, {}, 4);
    for (const auto& item : promotion->bundledItems) {
        auto* row = new QHBoxLayout;
        auto* itemName = new core_module::TextView(QString::fromStdString(item.name), R::style().bodySmall);
        itemName->setMaxLines(1);
        row->addWidget(itemName, 1);
        row->addWidget(new core_module::TextView(QStringLiteral("x ") + QString::number(item.qty),
                                                 R::style().bodySmall));
        itemColumn->addLayout(row);
    }
    if (scrollItems) {
        // The stretch takes up the height the rows do not need, so a short list stays at the top
        // of the scroll area instead of spreading out.
        itemColumn->addStretch(1);
        auto* scroll = detail::makePromotionScrollArea(items, QStringLiteral("relatedPromotionItems"));
        column->addWidget(scroll, 1);
    } else {
        column->addWidget(items);
    }
    // Only a bundle has a price for the whole set, and the cast below depends on this check. The
    // price of an add-on is already in its label.
    if (promotion->kind() == PromotionKind::bundle) {
        auto* priceRow = new QHBoxLayout;
        priceRow->addWidget(
            new core_module::TextView(s.bundle_price() + QLatin1Char(':'), R::style().bodySmall));
        priceRow->addStretch(1);
        auto* price = new core_module::TextView(
            core_module::formatCurrency(
                static_cast<const data_module::PromotionBundle&>(*promotion).bundledPrice),
            R::style().bodyMedium.bold().withColor(relatedCardTheme()));
        price->setObjectName(QStringLiteral("relatedPromotionBundlePrice"));
        priceRow->addWidget(price);
        column->addLayout(priceRow);
    }
    return body;
}

QWidget* relatedPromotionBanner(int starSize, std::function<void()> onClose) {
    const auto s = pos_module::PosTexts::current();
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("relatedPromotionBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    const QColor theme = relatedCardTheme();
    // The gradient runs from the theme color on the left to a darker one on the right: darker(130)
    // divides the brightness by 1.3, so a value of 130 becomes 100. The selector by object name
    // keeps the background off the child widgets.
    banner->setStyleSheet(
        QStringLiteral("#relatedPromotionBanner { background: qlineargradient(x1: 0, y1: 0, x2: 1, "
                       "y2: 0, stop: 0 %1, stop: 1 %2); border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }")
            .arg(theme.name(), theme.darker(130).name()));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/promotion_star.png"),
                                               {qreal(starSize), qreal(starSize)}));
    auto* texts = new QVBoxLayout;
    texts->addWidget(new core_module::TextView(s.special_promotion_available(),
                                               R::style().titleMedium.bold().withColor(Qt::white)));
    texts->addWidget(
        new core_module::TextView(s.choose_the_best_deal(), R::style().bodySmall.withColor(Qt::white)));
    row->addLayout(texts, 1);
    // An empty onClose gives a banner without a close button. The check has to come before the
    // function is moved into the button.
    if (onClose) {
        auto* close =
            core_module::makeDialogCloseButton(QStringLiteral("images/xthin.svg"), std::move(onClose));
        close->setAccessibleName(s.close_t());
        row->addWidget(close, 0, Qt::AlignTop);
    }
    return banner;
}

QWidget* promotionIconTile(const PromotionIconTile& tile) {
    auto* box = new QWidget;
    box->setObjectName(tile.objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(tile.side, tile.side);
    // The object name is also used as the style sheet selector, so it must be a valid identifier
    // without spaces. The first arg call fills %1 and %2 together, the second fills the remaining
    // %3 with the radius.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                           .arg(tile.objectName, tile.background.name())
                           .arg(tile.radius));
    auto* column = new QVBoxLayout(box);
    // Centers the 24 pixel icon: a side of 40 gives margins of 8. An odd difference is rounded
    // down, so a side of 45 gives 10 and leaves one pixel over. The side should be at least 24, or
    // the margins turn negative.
    const int inset = (tile.side - 24) / 2;
    column->setContentsMargins(inset, inset, inset, inset);
    column->addWidget(new core_module::AssetImage(tile.icon, {24, 24}, tile.tint));
    return box;
}

QWidget* relatedPromotionDivider() {
    return new RelatedPromotionDivider;
}

// A selected card gets a light tint and a border in the theme color, the others white with a gray
// border. The border is one pixel wide in both cases, so selecting a card does not shift its
// content.
QString relatedPromotionFrameStyle(const QString& objectName, bool selected) {
    const QColor theme = relatedCardTheme();
    const QString tint =
        QStringLiteral("rgba(%1, %2, %3, 20)").arg(theme.red()).arg(theme.green()).arg(theme.blue());
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
        .arg(objectName, selected ? tint : QStringLiteral("white"),
             selected ? theme.name() : R::color().moduleGray.name());
}

// Rebuilds the whole row for each state instead of updating cards in place, so widgets kept from
// an earlier call must not be used afterwards.
void renderRelatedPromotionCards(QBoxLayout* cards, const RelatedPromotionState& state,
                                 RelatedPromotionBloc& bloc, const RelatedPromotionCardMaker& makeCard) {
    clearLayoutNow(cards);
    // The function holds the bloc by reference and is handed to the cards, so the bloc must
    // outlive them.
    const auto select = [&bloc](std::optional<int64_t> id) { bloc.add(RelatedPromotionSelectPromotion{id}); };
    // The regular price comes first and is selected exactly when no promotion id is set; its tap
    // is expected to pass an empty id.
    cards->addWidget(makeCard(nullptr, !state.promotionId, select));
    for (const auto& promotion : state.promotions)
        cards->addWidget(makeCard(promotion, state.promotionId == promotion->id, select));
    cards->addStretch(1);
}

// The two buttons take different routes. Cancel calls onClose directly and sends the bloc nothing.
// Confirm only adds the finished event and does not close the dialog, because the bloc may still
// have to read goods or ask for a serial number, and may end without an answer. The confirm button
// refers to the bloc, which must therefore outlive it.
RelatedPromotionAnswers relatedPromotionAnswers(RelatedPromotionBloc& bloc, std::function<void()> onClose,
                                                int height, std::optional<int> width) {
    using core_module::R;
    const auto s = pos_module::PosTexts::current();
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), R::style().bodyMedium), {.onTap =
                                                                             [onClose = std::move(onClose)] {
                                                                                 // An empty onClose is allowed and makes the tap do
                                                                                 // nothing; calling it unchecked would throw
                                                                                 // std::bad_function_call.
                                                                                 if (onClose) onClose();
                                                                             },
                                                                         .height = height,
                                                                         .width = width});
    cancel->setAccessibleName(s.cancel_t());
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [&bloc] { bloc.add(RelatedPromotionFinished{}); }, .height = height, .width = width});
    confirm->setAccessibleName(s.confirm_t());
    return {cancel, confirm};
}

}  // namespace pos_module::detail
