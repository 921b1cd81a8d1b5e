#pragma once

// What the other stock detail shows, worked out once per load from the loaded document and its
// party: header, line cards, totals and notes.

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <QString>

#include <optional>
#include <vector>

namespace erp_module {

// The party of a document: the customer of a stock-out, the supplier of a stock-in; both absent
// when it has none or it could not be found.
struct OtherStockPartyResult {
    std::optional<CustomerEntity> customer;
    std::optional<SupplierRecordEntity> supplier;
    bool operator==(const OtherStockPartyResult&) const = default;
};

struct OtherStockDetailHeaderViewModel {
    QString number;
    QString partyLabel;
    QString partyName;
    QString date;
    QString statusText;
    bool isApproved = false;
    bool operator==(const OtherStockDetailHeaderViewModel&) const = default;
};

struct OtherStockDetailItemViewModel {
    OtherStockOrderDetailItem item;
    QString imageUrl;
    QString name;
    QString specText;
    QString unitCostText;
    QString costText;
    QString quantityText;  // the quantity, a blank and the unit
    QString expensesText;  // the line's share of the expenses
    bool hasBatch = false;
    int serialCount = 0;
    bool hasSerial = false;
    OtherStockDocumentType type = OtherStockInDocumentType{};
    bool operator==(const OtherStockDetailItemViewModel&) const = default;

    static OtherStockDetailItemViewModel of(const OtherStockOrderDetailItem& line,
                                            const OtherStockDocumentType& type);
};

struct OtherStockDetailSummaryViewModel {
    QString totalProductText;
    QString totalQuantityText;
    QString totalExpensesText;
    QString totalCostText;
    bool operator==(const OtherStockDetailSummaryViewModel&) const = default;
};

struct OtherStockDetailNotesViewModel {
    QString note;
    std::vector<FileEntity> files;
    bool operator==(const OtherStockDetailNotesViewModel&) const = default;
};

struct OtherStockDetailViewModel {
    OtherStockDetailHeaderViewModel header;
    std::vector<OtherStockDetailItemViewModel> items;
    OtherStockDetailSummaryViewModel summary;
    OtherStockDetailNotesViewModel notes;
    OtherStockOrderDetailEntity detail;  // as received
    std::optional<CustomerEntity> customer;
    std::optional<SupplierRecordEntity> supplier;
    bool operator==(const OtherStockDetailViewModel&) const = default;

    static OtherStockDetailViewModel of(const OtherStockOrderDetailEntity& detail,
                                        const OtherStockPartyResult& party,
                                        const OtherStockDocumentType& type);
};

// The quantity as decimal text at 9 places without trailing zeros; "0" when absent or empty.
QString otherStockDetailQuantityText(const std::optional<core_module::QuantityElement>& quantity);

}  // namespace erp_module
