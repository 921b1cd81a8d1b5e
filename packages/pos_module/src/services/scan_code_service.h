#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
struct GoodsSkuData;
}  // namespace data_module

namespace pos_module {

// The rules by which a scanned code is refused or matched to a SKU.
class ScanCodeService {
public:
    // Every serial number in the carts: the serial lines' own, then those of the lines'
    // promotion items. A scanned serial in this list is refused.
    static std::vector<std::string> takenSerialNumbers(const std::list<data_module::CartAggregate>& carts);
    // The SKU carries the barcode and is on sale.
    static bool matchesBarcode(const std::string& code, const data_module::GoodsSkuData& sku);
    // The SKU is the scanned serial number's and is on sale.
    static bool matchesSerialSku(int64_t skuId, const data_module::GoodsSkuData& sku);
};

}  // namespace pos_module
