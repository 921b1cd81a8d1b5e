#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace pos_module {

// The columns of the product ranking, in display order.
enum class SalesProductField {
    number,
    product,
    category,
    salesAmount,
    salesQuantity,
    stock,
    refundAmount,
    refundQuantity,
    netSalesAmount,
    netSalesQuantity,
};

inline constexpr std::array<SalesProductField, 10> kSalesProductFields = {
    SalesProductField::number,           SalesProductField::product,        SalesProductField::category,
    SalesProductField::salesAmount,      SalesProductField::salesQuantity,  SalesProductField::stock,
    SalesProductField::refundAmount,     SalesProductField::refundQuantity, SalesProductField::netSalesAmount,
    SalesProductField::netSalesQuantity,
};

// The server's column name by which the ranking is sorted on this column.
constexpr std::string_view salesProductSortKey(SalesProductField field) {
    switch (field) {
        case SalesProductField::number:
        case SalesProductField::product:
            return "skuName";
        case SalesProductField::category:
            return "categoryName";
        case SalesProductField::salesAmount:
            return "productActualAmt";
        case SalesProductField::salesQuantity:
            return "productCnt";
        case SalesProductField::stock:
            return "stockCnt";
        case SalesProductField::refundAmount:
            return "returnProductActualAmt";
        case SalesProductField::refundQuantity:
            return "returnProductCnt";
        case SalesProductField::netSalesAmount:
            return "netProductActualAmt";
        case SalesProductField::netSalesQuantity:
            return "netProductCnt";
    }
    return "skuName";
}

// The enumeration name ("salesAmount"), as saved in the user's settings; and back.
std::string_view enumName(SalesProductField field);
std::optional<SalesProductField> salesProductFieldNamed(std::string_view name);

// The column's header text ("#" for the number column, the others localized).
QString title(SalesProductField field);

}  // namespace pos_module
