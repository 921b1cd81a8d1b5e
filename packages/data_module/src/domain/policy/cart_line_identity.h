#pragma once

// When the cart takes two lines for the same line. The cashier's cart operations call these.

namespace data_module {

struct SkuItem;

// Same goods item and neither carries a promotion: such a line is merged into the other
// (quantities added).
bool isPlainSameLine(const SkuItem& a, const SkuItem& b);

// Adding a line that is not serial-tracked: the same goods item, and either neither has a
// promotion or both have one with the same promotion id.
bool isSameLineForAddingPlain(const SkuItem& existing, const SkuItem& incoming);

// Adding a serial-tracked line: the same goods item, whatever the promotions.
bool isSameLineForAddingSerial(const SkuItem& existing, const SkuItem& incoming);

// The adding rule that fits the incoming line.
bool isSameLineForAdding(const SkuItem& existing, const SkuItem& incoming);

}  // namespace data_module
