/*
 * Decides which promotion tags a goods gets and in what order, as a list of names, and turns such
 * a list into label widgets set in one scrollable row.
 */
#include "pos_module/src/screen/goods/sku_grid_tags.h"

#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace pos_module {

// For a goods with a price drop and a gift, mobile gives priceDropTag, giftTag and desktop gives
// giftTag, priceDropTag. Add-on and sub add-on share one tag, so a goods that is both gets it
// once.
QStringList skuGridTagNames(const data_module::SkuItem& goods, SkuGridTagLayout layout) {
    QStringList names;
    const bool mobile = layout == SkuGridTagLayout::mobile;
    if (mobile && goods.isPriceDrop) names << QStringLiteral("priceDropTag");
    if (goods.isGiftPurchase) names << QStringLiteral("giftTag");
    if (goods.isBundle) names << QStringLiteral("bundleTag");
    if (goods.isAddOn || (mobile && goods.isSubAddOn)) names << QStringLiteral("addOnTag");
    if (goods.isPresale) names << QStringLiteral("preSaleTag");
    if (!mobile && goods.isPriceDrop) names << QStringLiteral("priceDropTag");
    return names;
}

// A name not tested here becomes a pre-sale label, so a new tag name needs its own branch.
QWidget* makeSkuGridTag(const QString& name, const data_module::SkuItem& goods) {
    QWidget* tag = nullptr;
    if (name == QLatin1String("priceDropTag"))
        tag = new PriceDropLabel(PriceDropLabel::Options{.rate = goods.priceDropRate});
    else if (name == QLatin1String("giftTag"))
        tag = new GiftLabel();
    else if (name == QLatin1String("bundleTag"))
        tag = new BundleLabel();
    else if (name == QLatin1String("addOnTag"))
        tag = new AddOnLabel();
    else
        tag = new PreSaleLabel();
    tag->setObjectName(name);
    return tag;
}

// The area comes back without a parent, so the caller has to give it one.
QScrollArea* makeSkuGridTagStrip(const QStringList& names, const data_module::SkuItem& goods) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("tagRow"));
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const auto& name : names) row->addWidget(makeSkuGridTag(name, goods));
    row->addStretch(1);
    area->setWidget(strip);
    return area;
}

// Has to test the same flags as the desktop branch of skuGridTagNames(); a goods that is just a
// sub add-on has no tag there and gives false here.
bool skuGridHasDeskTags(const data_module::SkuItem& goods) {
    return goods.isPriceDrop || goods.isAddOn || goods.isBundle || goods.isGiftPurchase || goods.isPresale;
}

}  // namespace pos_module
