#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One item of a print template: whether it is printed, its fixed text and where its value lies in
// the document's data (nested keys joined by ".").
struct PrintTemplateValueEntity {
    PAVU_ENTITY(PrintTemplateValueEntity);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, label);  // heading of the terms and conditions
    PAVU_FIELD(Opt<std::string>, type);
    PAVU_FIELD(Opt<std::string>, elType);
    PAVU_FIELD(Opt<std::string>, defaultValue);
    PAVU_FIELD(Opt<std::string>, namePath);
    PAVU_FIELD(Opt<std::string>, model);
    PAVU_FIELD(Opt<std::string>, value);
    PAVU_FIELD(Opt<bool>, enabled);  // printed only when true
    PAVU_FIELD(Opt<std::string>, source);
    PAVU_FIELD(Opt<int64_t>, width);  // relative width of a goods-table column; absent counts as 1
};

// The company header of a printed document.
struct PrintTemplateCompany {
    PAVU_ENTITY(PrintTemplateCompany);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, companyName);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, companyLogo);  // value: the address of the logo image
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, companyPhone);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, companyEmail);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, companyAddress);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, taxIdName);  // its enabled governs the tax identifier line
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, taxId);      // value: printed after the caption of taxIdName
};

// The document header.
struct PrintTemplateDocument {
    PAVU_ENTITY(PrintTemplateDocument);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, documentTitle);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, documentNumber);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, documentDate);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, paymentTerms);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, expirationDate);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, salesperson);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, salespersonPhone);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, salespersonEmail);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, paymentStamp);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, printTime);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, printNum);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, deliveryMethod);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, shippingAddress);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, sourceWarehouse);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, destinationWarehouse);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, creator);
};

// The customer block.
struct PrintTemplateCustomer {
    PAVU_ENTITY(PrintTemplateCustomer);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, customName);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, customPhone);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, customEmail);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, taxId);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, customAddress);
};

// The goods table, one descriptor per column.
struct PrintTemplateTable {
    PAVU_ENTITY(PrintTemplateTable);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, lineNumber);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, fundAccount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, settlementNumber);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, skuNo);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, goodsName);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, description);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, category);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, brand);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, spec);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, warehouse);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, unit);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, quantity);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, price);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, discount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, taxRate);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, tax);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, amount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, remark);
};

// The totals block, one descriptor per line.
struct PrintTemplateTotal {
    PAVU_ENTITY(PrintTemplateTotal);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, subtotal);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, totalQuantity);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, discountAmount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, tax);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, totalAmount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, paymentAmount);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, payablesBalance);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, taxSummary);
};

// The closing texts.
struct PrintTemplateOther {
    PAVU_ENTITY(PrintTemplateOther);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, termsAndConditions);  // label: its heading
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, notes);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, footerContent);
};

// How an ERP document is laid out when printed or shared as a PDF.
struct PrintTemplateEntity {
    PAVU_ENTITY(PrintTemplateEntity);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, templateName);
    PAVU_FIELD(Opt<PrintTemplateCompany>, company);
    PAVU_FIELD(Opt<PrintTemplateDocument>, document);
    PAVU_FIELD(Opt<PrintTemplateCustomer>, customer);
    PAVU_FIELD(Opt<PrintTemplateTable>, table);
    PAVU_FIELD(Opt<PrintTemplateTotal>, total);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, description);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, paperSize);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, topMargins);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, bottomMargins);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, leftMargins);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>, rightMargins);
    PAVU_FIELD(Opt<PrintTemplateValueEntity>,
               themeColor);  // value: the header colour of the goods table, as "#E7E7E7"
    PAVU_FIELD(Opt<PrintTemplateOther>, other);
};

}  // namespace erp_module
