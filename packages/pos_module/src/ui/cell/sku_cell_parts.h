#pragma once

#include "pos_module/src/ui/cell/linked_rich_text.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include <optional>

#include <QString>

class QWidget;

namespace data_module {
struct SkuItem;
struct PromotionBundledItem;
}  // namespace data_module

namespace pos_module {

// The tag of the line's chosen promotion (no arrow, no margin); none for none and a pre-sale.
std::optional<PromotionKindLabel::Params> chosenPromotionTag(const data_module::SkuItem& item);
// Whether the goods can take part in any promotion (gift, bundle, add-on, price drop).
bool canTakePromotion(const data_module::SkuItem& item);
// "%s promotion is ongoing..." filled with the kinds the goods can take, in the order gift,
// bundle, add-on, price drop, and each kind's name with its bold colour style.
struct OngoingPromotionCaption {
    QString text;
    LinkStyles links;
};
OngoingPromotionCaption ongoingPromotionCaption(const data_module::SkuItem& item,
                                                const core_module::TextStyle& base);
// The price per unit: the currency symbol, the effective price (decimals as they are), "/" and
// the unit name; the "/" only when the unit name is not empty unless `slashAlways`.
QString unitPriceText(const data_module::SkuItem& item, bool slashAlways);
// The add-on price of the line's promotion, "0" when it is none.
QString addOnPrice(const data_module::SkuItem& item);
// A line's control named with the line's goods and variant ("Delete Mango juice Large"): a cart
// shows the same control on each line, and a screen reader tells them apart by these names.
QString lineControlName(const QString& action, const data_module::SkuItem& item);

}  // namespace pos_module
