#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/ui/erp_item_view_manager.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erp_module {

struct SkuEntity;

// The document line for the SKU of a scanned barcode: the sell price divided by the rate (a zero
// rate gives 0) and rounded to the company's decimal places, no discount, the scanned count as both
// quantities, the sale tax rate as plain decimal text (unreadable: 0), stock 0, no serials.
SkuItem skuItemFromScannedSku(const SkuEntity& sku, std::string_view rate, std::string warehouseName,
                              int64_t warehouseId);

// The SKU of a barcode, for the customer when given; a failed lookup, or an answer without a SKU,
// says why and answers none (asked again at the next read). Nothing is said, and none answered,
// once the asking bloc (`alive`) has closed.
QCoro::Task<std::optional<SkuEntity>> lookUpScannedSku(core_module::BlocAlive alive, std::string barcode,
                                                       std::optional<int64_t> customerId = std::nullopt);

// Tells the card showing `item` that it was scanned again, so its time starts again.
void announceRepeatedScan(const std::optional<SkuItem>& item);

// Merges a scanned line into the list: a line equal to one there adds one unit to it, else it is
// appended. Answers the line the card shows: from the cache the list's line, from a lookup the
// scanned line with the list's new quantity.
SkuItem mergeScannedLine(std::vector<SkuItem>& items, const SkuItem& line, bool fromCache);

// A document line as the scanned-goods card shows and compares it.
class ScannedSkuLine : public ErpScannedLine {
public:
    explicit ScannedSkuLine(SkuItem line) : line_(std::move(line)) {}

    bool sameLine(const core_module::ScannedItem& other) const override;
    QString quantity() const override { return line_.quantity.toString(); }
    QString pictureUrl() const override { return QString::fromStdString(line_.image); }
    const SkuItem& line() const { return line_; }

private:
    SkuItem line_;
};

}  // namespace erp_module
