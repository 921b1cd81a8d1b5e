/*
 * Turns one cart line into the texts and the promotion tag that its cells show, without keeping
 * any state. Two separate facts about the line steer it: the chosen promotion, which may be null
 * and decides the tag and the add-on price, and the four flags for what the goods could take,
 * which decide the caption. The caption is built even when no flag is set, so canTakePromotion has
 * to be asked before it is shown.
 */
#include "pos_module/src/ui/cell/sku_cell_parts.h"

#include "core_base/src/helper/text_direction.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_colors.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

std::optional<PromotionKindLabel::Params> chosenPromotionTag(const data_module::SkuItem& item) {
    if (!item.promotion) return std::nullopt;
    switch (item.promotion->kind()) {
        case data_module::PromotionKind::bundle:
            return ArrowKindLabel::tag(ArrowKindLabel::Kind::bundle);
        case data_module::PromotionKind::addOn:
            return ArrowKindLabel::tag(ArrowKindLabel::Kind::addOn);
        case data_module::PromotionKind::gift:
            return ArrowKindLabel::tag(ArrowKindLabel::Kind::gift);
        case data_module::PromotionKind::priceDrop:
            // The rate comes from the line, not from the promotion, so a kept tag is stale once
            // either of them changes.
            return PriceDropLabel::tag({.rate = item.priceDropRate});
        case data_module::PromotionKind::presale:
            return std::nullopt;
    }
    return std::nullopt;
}

bool canTakePromotion(const data_module::SkuItem& item) {
    return item.isGiftPurchase || item.isBundle || item.isAddOn || item.isPriceDrop;
}

OngoingPromotionCaption ongoingPromotionCaption(const data_module::SkuItem& item,
                                                const core_module::TextStyle& base) {
    const auto s = pos_module::PosTexts::current();
    const std::pair<bool, std::pair<QString, QColor>> kinds[] = {
        {item.isGiftPurchase, {s.gift(), PromotionColors::gift()}},
        {item.isBundle, {s.bundle(), PromotionColors::bundle()}},
        {item.isAddOn, {s.add_on(), PromotionColors::addOn()}},
        {item.isPriceDrop, {s.price_drop(), PromotionColors::priceDrop()}},
    };
    OngoingPromotionCaption caption;
    QStringList names;
    for (const auto& [on, kind] : kinds) {
        if (!on) continue;
        names << kind.first;
        caption.links.emplace_back(kind.first, base.withColor(kind.second).bold());
    }
    // Gift and price drop together put both names, joined by " & ", into the sentence, and each
    // link holds exactly the name used there.
    caption.text =
        core_module::StringExt::format(s.promotion_is_ongoing(), names.join(QStringLiteral(" & ")));
    return caption;
}

QString unitPriceText(const data_module::SkuItem& item, bool slashAlways) {
    QString text = core_module::formatCurrency(item.effectivePrice(), {.digitsFlag = false});
    // With an empty unit name, slashAlways leaves a bare "/" at the end of the price.
    if (slashAlways || !item.unitName.empty())
        text += QLatin1Char('/') + QString::fromStdString(item.unitName);
    // "KSh540/piece" reads left to right in right-to-left text too
    return core_module::leftToRightRun(text);
}

QString addOnPrice(const data_module::SkuItem& item) {
    // The cast gives null both for a line without a promotion and for one of another kind, so both
    // fall back to "0".
    const auto* addOn = dynamic_cast<const data_module::PromotionAddOn*>(item.promotion.get());
    return addOn ? QString::fromStdString(addOn->addPrice) : QStringLiteral("0");
}

QString lineControlName(const QString& action, const data_module::SkuItem& item) {
    QString name = action + QLatin1Char(' ') + QString::fromStdString(item.name);
    if (!item.specificationAttribute.empty())
        name += QLatin1Char(' ') + QString::fromStdString(item.specificationAttribute);
    return name;
}

}  // namespace pos_module
