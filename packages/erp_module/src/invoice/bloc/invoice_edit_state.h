#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct InvoiceInfoEntity;

// What the invoice editor shows: a snapshot of its InvoiceAggregate after each change, plus the
// load's progress, the loaded document and whether eTIMS is on.
struct InvoiceEditState {
    core_module::DataLoadingStatus pageStatus = core_module::DataLoadingStatus::initial;
    std::shared_ptr<const InvoiceInfoEntity> data;  // compared by identity
    std::string invoiceNo;
    std::optional<QDateTime> invoiceDate;  // the start of its day
    std::optional<QDateTime> dueDate;
    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    std::optional<EmployeeEntity> salesperson;
    std::optional<PaybackPeriodEntity> paymentTerms;
    std::string note;
    std::optional<QString> errorMessage;
    std::vector<SkuItem> skuList;
    std::vector<SalesOrdersStaticObject> staticList;
    bool includeTaxGoods = true;
    std::optional<EtimsPaymentEntity> etimsPayment;
    bool showEtims = false;

    bool operator==(const InvoiceEditState&) const = default;
    // "InvoiceEditState(pageStatus: DataLoadingStatus.initial, data: null, invoiceNo: , ...)", every
    // field in order; records read "Instance of '<type>'", dates "yyyy-MM-dd HH:mm:ss.zzz".
    QString toString() const;

    // A saved line carries a relation with a type: it came over from a source document.
    bool hasSourceLines() const;
};

}  // namespace erp_module
