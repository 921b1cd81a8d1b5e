#pragma once

#include <string>
#include <variant>

namespace data_module {

// The scanned serial is already in a cart.
struct ScanSerialCodeExist {
    std::string code;
    bool operator==(const ScanSerialCodeExist&) const = default;
};

// Nothing matches the scanned code.
struct ScanCodeGoodsNotFound {
    std::string code;
    bool operator==(const ScanCodeGoodsNotFound&) const = default;
};

// The goods costs 0 and the company does not sell at price 0.
struct ScanCodeZeroPriceNotSale {
    std::string code;
    std::string goodsName;
    bool operator==(const ScanCodeZeroPriceNotSale&) const = default;
};

// A barcode of serial-tracked goods, which are scanned by serial.
struct ScanBarCodeSerialGoods {
    std::string code;
    bool operator==(const ScanBarCodeSerialGoods&) const = default;
};

// The failure side of a barcode or serial scan.
using ScanCodeException = std::variant<ScanSerialCodeExist, ScanCodeGoodsNotFound, ScanCodeZeroPriceNotSale,
                                       ScanBarCodeSerialGoods>;

}  // namespace data_module
