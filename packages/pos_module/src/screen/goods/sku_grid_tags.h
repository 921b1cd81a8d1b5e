#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QStringList>

class QScrollArea;
class QWidget;

namespace pos_module {

// Where a grid cell is shown: the mobile cell also tags sub add-on goods and puts the price drop
// first, the desktop cell puts it last.
enum class SkuGridTagLayout { mobile, desktop };

// The promotion tags of a goods, in the cell's order, as object names: "priceDropTag",
// "giftTag", "bundleTag", "addOnTag", "preSaleTag".
QStringList skuGridTagNames(const data_module::SkuItem& goods, SkuGridTagLayout layout);
// A tag control of one of those names.
QWidget* makeSkuGridTag(const QString& name, const data_module::SkuItem& goods);
// The tags of `names` in one row from the left, in a frameless strip named "tagRow" that takes no
// focus (the tile is what a person presses) and has no vertical bar.
QScrollArea* makeSkuGridTagStrip(const QStringList& names, const data_module::SkuItem& goods);
// Whether the desktop cell shows tags (and so a one-line name).
bool skuGridHasDeskTags(const data_module::SkuItem& goods);

}  // namespace pos_module
