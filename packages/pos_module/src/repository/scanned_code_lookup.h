#pragma once

#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/serial_entity.h"

#include <optional>
#include <vector>

namespace pos_module {

// What a scanned code is looked up against, read in one request to the worker: the company's
// zero-price switch, the in-stock serial of that number with its goods, and the goods carrying the
// code as a barcode. No worker, a failed request or a part that does not read finds nothing there.
struct ScannedCodeLookup {
    bool zeroPriceAllowed = false;
    std::optional<data_module::SerialEntity> serial;
    std::optional<data_module::GoodsEntity> serialGoods;
    std::vector<data_module::GoodsEntity> barcodeGoods;
};

}  // namespace pos_module
