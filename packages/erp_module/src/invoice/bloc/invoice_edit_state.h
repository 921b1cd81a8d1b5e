#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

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
    PAVU_STATE(InvoiceEditState);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::shared_ptr<const InvoiceInfoEntity>, data);  // compared by identity
    PAVU_FIELD(std::string, invoiceNo);
    PAVU_FIELD(std::optional<QDateTime>, invoiceDate);  // the start of its day
    PAVU_FIELD(std::optional<QDateTime>, dueDate);
    PAVU_FIELD(std::optional<CustomerEntity>, customer);
    PAVU_FIELD(std::optional<CurrencyEntity>, currency);
    PAVU_FIELD(std::optional<EmployeeEntity>, salesperson);
    PAVU_FIELD(std::optional<PaybackPeriodEntity>, paymentTerms);
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(std::optional<QString>, errorMessage);
    PAVU_FIELD(std::vector<SkuItem>, skuList);
    PAVU_FIELD(std::vector<SalesOrdersStaticObject>, staticList);
    PAVU_FIELD(bool, includeTaxGoods) = true;
    PAVU_FIELD(std::optional<EtimsPaymentEntity>, etimsPayment);
    PAVU_FIELD(bool, showEtims) = false;

    // "InvoiceEditState(pageStatus: DataLoadingStatus.initial, data: null, invoiceNo: , ...)", every
    // field in order; records read "Instance of '<type>'", dates "yyyy-MM-dd HH:mm:ss.zzz".
    QString toString() const;

    // A saved line carries a relation with a type: it came over from a source document.
    bool hasSourceLines() const;
};

}  // namespace erp_module
