#pragma once

// The company's ERP business configuration as the screens read it. It starts with every default
// and is replaced, whole, by each load that brings a record; a failed or empty load keeps it.
// The ERP features read their switches here instead of from the record.

#include "erp_module/src/config/biz_type.h"
#include "erp_module/src/entity/business_config_entity.h"
#include "erp_module/src/http/erp_goods_api.h"

#include <memory>

namespace erp_module {

class RemoteConfigManager {
public:
    // Loads through the ApiService registered in DI at the moment of each load.
    RemoteConfigManager() = default;
    explicit RemoteConfigManager(std::shared_ptr<zq_http_kit::ApiService> api) : api_(std::move(api)) {}

    // The one registered in DI, else a fresh one that loads through the registered ApiService.
    static std::shared_ptr<RemoteConfigManager> registeredOrNew();
    // Refreshes `config` with nobody waiting: the answer only renews the switches read later.
    static void refreshUnwaited(std::shared_ptr<RemoteConfigManager> config);

    const BusinessConfigEntity& businessConfig() const { return config_; }

    // getBusinessConfigAll's answer, handed back as it came; a record in it replaces the held one.
    QCoro::Task<ErpResult<BusinessConfigEntity>> refreshBusinessConfig();

    bool isBillAutoAudit() const { return config_.billAutoAudit == 1; }
    bool isAppShowTax() const { return config_.appShowTax == 1; }
    bool isGoodPriceInTax() const { return config_.goodPriceInTax == 1; }
    bool isFinancialDocumentAttachmentRequired() const {
        return config_.financialDocumentAttachmentRequired == 1;
    }
    bool isCustomerCreditLimit() const { return config_.customerCreditLimit == 1; }
    // Whether a saved document of the type is approved at once: automatic approval on and the
    // type's bit set in its area's mask.
    bool isDocumentMaskEnabled(SalesBizType type) const;
    bool isInventoryDocumentMaskEnabled(InventoryBizType type) const;
    bool isFinanceDocumentMaskEnabled(FinanceBizType type) const;

private:
    std::shared_ptr<zq_http_kit::ApiService> api_;
    BusinessConfigEntity config_;
};

}  // namespace erp_module
