#include "pos_module/src/api/vo/sales_product_field.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

namespace {

constexpr std::array<std::string_view, 10> kSalesProductFieldNames = {
    "number", "product",      "category",       "salesAmount",    "salesQuantity",
    "stock",  "refundAmount", "refundQuantity", "netSalesAmount", "netSalesQuantity",
};

}  // namespace

std::string_view enumName(SalesProductField field) {
    return kSalesProductFieldNames[static_cast<size_t>(field)];
}

std::optional<SalesProductField> salesProductFieldNamed(std::string_view name) {
    for (const auto field : kSalesProductFields)
        if (enumName(field) == name) return field;
    return std::nullopt;
}

QString title(SalesProductField field) {
    const auto s = pos_module::PosTexts::current();
    switch (field) {
        case SalesProductField::number:
            return QStringLiteral("#");
        case SalesProductField::product:
            return s.item_t();
        case SalesProductField::category:
            return s.category();
        case SalesProductField::salesAmount:
            return s.sales_amount();
        case SalesProductField::salesQuantity:
            return s.sales_quantity();
        case SalesProductField::stock:
            return s.stock();
        case SalesProductField::refundAmount:
            return s.refund_amount();
        case SalesProductField::refundQuantity:
            return s.refund_quantity();
        case SalesProductField::netSalesAmount:
            return s.net_sales_amount();
        case SalesProductField::netSalesQuantity:
            return s.net_sales_quantity();
    }
    return {};
}

}  // namespace pos_module
