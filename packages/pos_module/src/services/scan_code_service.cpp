#include "pos_module/src/services/scan_code_service.h"

#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/entity/goods_entity.h"

namespace pos_module {

std::vector<std::string> ScanCodeService::takenSerialNumbers(
    const std::list<data_module::CartAggregate>& carts) {
    std::vector<std::string> taken;
    for (const auto& cart : carts) {
        for (const auto& line : cart.items) {
            if (line.isSerial) taken.insert(taken.end(), line.serials.begin(), line.serials.end());
        }
        for (const auto& line : cart.items) {
            if (!line.promotion) continue;
            for (const auto& item : line.promotion->bundledItems) {
                if (item.serial) taken.insert(taken.end(), item.serial->begin(), item.serial->end());
            }
        }
    }
    return taken;
}

bool ScanCodeService::matchesBarcode(const std::string& code, const data_module::GoodsSkuData& sku) {
    return sku.barcode == code && sku.publishStatus == 1;
}

bool ScanCodeService::matchesSerialSku(int64_t skuId, const data_module::GoodsSkuData& sku) {
    return sku.skuId == skuId && sku.publishStatus == 1;
}

}  // namespace pos_module
