#pragma once

// Handlers of the users' sales-chart settings (user database: a request fails while none is
// registered), the companies' receipt templates and the stores' payment methods (enterprise
// database: a fixed answer while none is open).

#include "data_module/src/db/table/app/pos_config.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <vector>

namespace data_module {

class PosConfigQueryConfigHandler
    : public AbsMessageHandler<PosConfigQueryConfigMessage, std::optional<PosConfig>> {
public:
    QCoro::Task<std::optional<PosConfig>> handle(PosConfigQueryConfigMessage message) override;
};

// The four updates write their columns into the user's row (made on the first one); an absent
// value clears its column.
class PosConfigUpdateSalesTrendSelectorsHandler
    : public AbsMessageHandler<PosConfigUpdateSalesTrendSelectorsMessage, void> {
public:
    QCoro::Task<> handle(PosConfigUpdateSalesTrendSelectorsMessage message) override;
};

class PosConfigUpdateSalesMetricsSelectorsHandler
    : public AbsMessageHandler<PosConfigUpdateSalesMetricsSelectorsMessage, void> {
public:
    QCoro::Task<> handle(PosConfigUpdateSalesMetricsSelectorsMessage message) override;
};

class PosConfigUpdateSalesProductFieldHandler
    : public AbsMessageHandler<PosConfigUpdateSalesProductFieldMessage, void> {
public:
    QCoro::Task<> handle(PosConfigUpdateSalesProductFieldMessage message) override;
};

class PosConfigUpdateDateHandler : public AbsMessageHandler<PosConfigUpdateDateMessage, void> {
public:
    QCoro::Task<> handle(PosConfigUpdateDateMessage message) override;
};

// The sale or refund template of the company; a stored template that is not JSON fails the request.
class ReceiptQueryReceiptTemplateHandler
    : public AbsMessageHandler<ReceiptQueryReceiptTemplateMessage, std::optional<ReceiptEntity>> {
public:
    QCoro::Task<std::optional<ReceiptEntity>> handle(ReceiptQueryReceiptTemplateMessage message) override;
};

// The store's enabled payment methods, each as its OpenStorePayment map; never fails.
class StoreGetPaymentListHandler
    : public AbsMessageHandler<StoreGetPaymentListMessage, std::vector<JsonMap>> {
public:
    QCoro::Task<std::vector<JsonMap>> handle(StoreGetPaymentListMessage message) override;
};

}  // namespace data_module
