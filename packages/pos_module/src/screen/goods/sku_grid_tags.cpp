#include "pos_module/src/screen/goods/sku_grid_tags.h"

#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

namespace pos_module {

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

bool skuGridHasDeskTags(const data_module::SkuItem& goods) {
    return goods.isPriceDrop || goods.isAddOn || goods.isBundle || goods.isGiftPurchase || goods.isPresale;
}

}  // namespace pos_module
