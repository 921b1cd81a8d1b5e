#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/domain/exception/scan_code_exception.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
struct GoodsSkuData;
}  // namespace data_module

namespace pos_module {

class CartDataManager;
class GoodsRepository;

using ScanCodeResult = core_module::Either<data_module::ScanCodeException, data_module::SkuItem>;

// Turns a scanned serial number or barcode into a cart line from the local store database, or
// into the scan error the caller shows. It shows nothing itself.
class ScanCodeService {
public:
    // The repository and the open carts from DI when not given.
    explicit ScanCodeService(std::shared_ptr<GoodsRepository> repository = nullptr,
                             std::shared_ptr<CartDataManager> carts = nullptr);

    // A serial number first (refused when any open cart holds it), then a barcode.
    QCoro::Task<ScanCodeResult> scan(std::string code);

    // Every serial number in the carts: the serial lines' own, then those of the lines'
    // promotion items. A scanned serial in this list is refused.
    static std::vector<std::string> takenSerialNumbers(const std::list<data_module::CartAggregate>& carts);
    // The SKU carries the barcode and is on sale.
    static bool matchesBarcode(const std::string& code, const data_module::GoodsSkuData& sku);
    // The SKU is the scanned serial number's and is on sale.
    static bool matchesSerialSku(int64_t skuId, const data_module::GoodsSkuData& sku);

private:
    std::shared_ptr<GoodsRepository> repository_;
    std::shared_ptr<CartDataManager> carts_;
};

// The text the user is shown for a scan error.
QString scanCodeMessage(const data_module::ScanCodeException& error);

}  // namespace pos_module
