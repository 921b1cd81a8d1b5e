#pragma once

#include "data_module/generated/json/json_field.h"

#include <string_view>
#include <vector>

namespace data_module {

// One entry of a receipt template: a label, a heading or printed content, and whether it prints.
struct ReceiptValue {
    PAVU_ENTITY(ReceiptValue);
    PAVU_FIELD(Opt<std::string>, value);
    PAVU_FIELD(Opt<bool>, enabled);
    PAVU_FIELD(Opt<std::string>, source);  // carried only
    PAVU_FIELD(Opt<int64_t>, width);       // relative width of a goods-table column

    // An entry without a switch is off.
    bool isEnabled() const { return enabled.value_or(false); }
    // A column without a width takes one share.
    int64_t columnWidth() const { return width.value_or(1); }
};

// Whether an entry prints: it is there and switched on. The paper size and the company's tax
// number are read without their switch, and the notes print whenever they have a text
// (ReceiptOther::printsNotes).
inline bool isPrinted(const Opt<ReceiptValue>& entry) {
    return entry && entry->isEnabled();
}

// The header block. storeAddress and storeName are switches only: the signed-in store's data
// prints, not their value.
struct ReceiptCompany {
    PAVU_ENTITY(ReceiptCompany);
    PAVU_FIELD(Opt<ReceiptValue>, companyName);
    PAVU_FIELD(Opt<ReceiptValue>, companyPhone);
    PAVU_FIELD(Opt<ReceiptValue>, companyEmail);
    PAVU_FIELD(Opt<ReceiptValue>, companyAddress);
    PAVU_FIELD(Opt<ReceiptValue>, storeAddress);
    PAVU_FIELD(Opt<ReceiptValue>, storeName);
    PAVU_FIELD(Opt<ReceiptValue>, companyLogo);  // value: the address of the logo image
    PAVU_FIELD(Opt<ReceiptValue>, taxIdName);    // value: the label of the company's tax number
    PAVU_FIELD(Opt<ReceiptValue>, taxId);        // value: the company's tax number; no switch
};

// Title, labels of the order's data, remarks heading and jurisdiction.
struct ReceiptDocument {
    PAVU_ENTITY(ReceiptDocument);
    PAVU_FIELD(Opt<ReceiptValue>, documentTitle);
    PAVU_FIELD(Opt<ReceiptValue>, documentNumber);
    PAVU_FIELD(Opt<ReceiptValue>, documentDate);
    PAVU_FIELD(Opt<ReceiptValue>, receiptNo);
    PAVU_FIELD(Opt<ReceiptValue>, peopleName);
    PAVU_FIELD(Opt<ReceiptValue>, paymentIdentifier);
    PAVU_FIELD(Opt<ReceiptValue>, servedBy);
    PAVU_FIELD(Opt<ReceiptValue>, remark);
    PAVU_FIELD(Opt<ReceiptValue>, invoiceJurisdiction);  // value printed under a fixed label
};

// The customer block: switches only.
struct ReceiptCustomer {
    PAVU_ENTITY(ReceiptCustomer);
    PAVU_FIELD(Opt<ReceiptValue>, customName);
    PAVU_FIELD(Opt<ReceiptValue>, customEmail);
    PAVU_FIELD(Opt<ReceiptValue>, customPhone);
    PAVU_FIELD(Opt<ReceiptValue>, taxId);  // the customer's tax number
};

// The goods table of a template lives in a namespace of its own: the enterprise database's table
// class that stores templates has the same name.
namespace receipt_template {

// The columns of the goods table: value is the heading, width the relative width.
struct ReceiptTable {
    PAVU_ENTITY(ReceiptTable);
    PAVU_FIELD(Opt<ReceiptValue>, goodsName);
    PAVU_FIELD(Opt<ReceiptValue>, quantity);
    PAVU_FIELD(Opt<ReceiptValue>, price);
    PAVU_FIELD(Opt<ReceiptValue>, taxRate);
    PAVU_FIELD(Opt<ReceiptValue>, total);  // sale receipts only
};

}  // namespace receipt_template

// Labels of the totals; taxSummary is a switch and payment the heading of the payment lines.
struct ReceiptTotal {
    PAVU_ENTITY(ReceiptTotal);
    PAVU_FIELD(Opt<ReceiptValue>, total);
    PAVU_FIELD(Opt<ReceiptValue>, actual);
    PAVU_FIELD(Opt<ReceiptValue>, totalQuantity);
    PAVU_FIELD(Opt<ReceiptValue>, change);
    PAVU_FIELD(Opt<ReceiptValue>, discount);
    PAVU_FIELD(Opt<ReceiptValue>, taxSummary);
    PAVU_FIELD(Opt<ReceiptValue>, payment);
    PAVU_FIELD(Opt<ReceiptValue>, pointEarnPoints);     // sale receipts
    PAVU_FIELD(Opt<ReceiptValue>, refundEarnPoints);    // refund receipts
    PAVU_FIELD(Opt<ReceiptValue>, pointDeductPoints);   // sale receipts
    PAVU_FIELD(Opt<ReceiptValue>, refundDeductPoints);  // refund receipts
    PAVU_FIELD(Opt<ReceiptValue>, coupon);
};

struct ReceiptOther {
    PAVU_ENTITY(ReceiptOther);
    PAVU_FIELD(Opt<ReceiptValue>, notes);
    PAVU_FIELD(Opt<ReceiptValue>, customField1);  // label of a line filled in by hand
    PAVU_FIELD(Opt<ReceiptValue>, customField2);
    PAVU_FIELD(Opt<ReceiptValue>, showSerialNo);       // switch: serial numbers under the goods rows
    PAVU_FIELD(Opt<ReceiptValue>, showSpecification);  // switch: specification under the goods rows

    // The notes print whenever they have a text, switched on or not.
    bool printsNotes() const;
};

enum class ReceiptPaperWidth { mm80, mm58, mm50 };
// "80mm", "58mm", "50mm"
std::string_view paperWidthText(ReceiptPaperWidth width);

// Which receipt is printed: a refund receipt has no line-total column.
enum class ReceiptKind { sale, refund };

enum class ReceiptColumnKind { goodsName, quantity, price, taxRate, total };

// One printed column of the goods table.
struct ReceiptColumn {
    ReceiptColumnKind kind;
    std::string heading;
    int64_t width = 1;  // relative to the other columns
    bool operator==(const ReceiptColumn&) const = default;
};

// A receipt print template: which entries the receipt prints, with which labels. Stored as the
// text of its toJson and read back with fromJson.
struct ReceiptEntity {
    PAVU_ENTITY(ReceiptEntity);
    PAVU_FIELD(Opt<ReceiptValue>, templateName);  // carried only
    PAVU_FIELD(Opt<ReceiptValue>, paperSize);     // value: the paper width
    PAVU_FIELD(Opt<ReceiptValue>, invoiceTimes);  // carried only, as the margins and the colour
    PAVU_FIELD(Opt<ReceiptValue>, topMargins);
    PAVU_FIELD(Opt<ReceiptValue>, bottomMargins);
    PAVU_FIELD(Opt<ReceiptValue>, leftMargins);
    PAVU_FIELD(Opt<ReceiptValue>, rightMargins);
    PAVU_FIELD(Opt<ReceiptValue>, themeColor);
    PAVU_FIELD(Opt<ReceiptCompany>, company);
    PAVU_FIELD(Opt<ReceiptDocument>, document);
    PAVU_FIELD(Opt<ReceiptCustomer>, customer);
    PAVU_FIELD(Opt<receipt_template::ReceiptTable>, table);
    PAVU_FIELD(Opt<ReceiptTotal>, total);
    PAVU_FIELD(Opt<ReceiptOther>, other);

    // The paper size's value, whether switched on or not; an unknown or missing one is 80 mm.
    ReceiptPaperWidth paperWidth() const;
    // The switched-on columns of the goods table in their fixed order: goods name, quantity,
    // price, tax rate and, on a sale receipt, the line total.
    std::vector<ReceiptColumn> goodsColumns(ReceiptKind kind) const;
};

}  // namespace data_module
