/*
 * Instantiates the JSON codecs of the receipt template and its blocks, and turns template entries
 * into print decisions: whether notes print, the paper width and the goods columns. Missing blocks
 * or values fall back to defaults instead of failing.
 */
#include "data_module/src/entity/receipt_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ReceiptValue)
PAVU_DEFINE_ENTITY(ReceiptCompany)
PAVU_DEFINE_ENTITY(ReceiptDocument)
PAVU_DEFINE_ENTITY(ReceiptCustomer)
PAVU_DEFINE_ENTITY(receipt_template::ReceiptTable)
PAVU_DEFINE_ENTITY(ReceiptTotal)
PAVU_DEFINE_ENTITY(ReceiptOther)
PAVU_DEFINE_ENTITY(ReceiptEntity)

bool ReceiptOther::printsNotes() const {
    // The order matters: the entry and its value must exist before the text is looked at.
    return notes && notes->value && !notes->value->empty();
}

std::string_view paperWidthText(ReceiptPaperWidth width) {
    switch (width) {
        case ReceiptPaperWidth::mm58:
            return "58mm";
        case ReceiptPaperWidth::mm50:
            return "50mm";
        case ReceiptPaperWidth::mm80:
            break;
    }
    return "80mm";
}

ReceiptPaperWidth ReceiptEntity::paperWidth() const {
    const std::string size = paperSize && paperSize->value ? *paperSize->value : std::string();
    // The match is exact, so "58 mm" with a space gives mm80.
    if (size == "58mm") return ReceiptPaperWidth::mm58;
    if (size == "50mm") return ReceiptPaperWidth::mm50;
    return ReceiptPaperWidth::mm80;
}

std::vector<ReceiptColumn> ReceiptEntity::goodsColumns(ReceiptKind kind) const {
    std::vector<ReceiptColumn> columns;
    if (!table) return columns;
    const auto add = [&columns](ReceiptColumnKind column, const Opt<ReceiptValue>& entry) {
        // A switched-on column without a value still prints, with an empty heading.
        if (isPrinted(entry)) columns.push_back({column, entry->value.value_or(""), entry->columnWidth()});
    };
    add(ReceiptColumnKind::goodsName, table->goodsName);
    add(ReceiptColumnKind::quantity, table->quantity);
    add(ReceiptColumnKind::price, table->price);
    add(ReceiptColumnKind::taxRate, table->taxRate);
    if (kind == ReceiptKind::sale) add(ReceiptColumnKind::total, table->total);
    return columns;
}

}  // namespace data_module
