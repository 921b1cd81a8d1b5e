#pragma once

// The selector sheets of the ERP editors and filter sheets, one per kind of record, over the
// generic PavuAbsSelectorBottomSheet. Each loads through one endpoint with the sheet's search
// text; a failed request shows an empty list (the brand and category sheets first toast the
// server's message). The whole-list sheets load once per refresh and never ask for a page 2.

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/ui/selector/pavu_abs_selector_bottom_sheet.h"

namespace erp_module {

// Page sizes of the whole-list sheets: larger than any list, so the list ends after one page.
inline constexpr int64_t kSelectorWholeListSize = 9999999999999;
inline constexpr int64_t kCountrySelectorListSize = 99999999999;

class BrandSelectorBottomSheet : public PavuAbsSelectorBottomSheet<BrandEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<BrandEntity>>> loadPage(int64_t page) override;
};

// Countries have no equality of their own: only the very object listed is marked.
class CountrySelectorBottomSheet : public PavuAbsSelectorBottomSheet<CountryEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    std::optional<QString> searchHint() const override { return std::nullopt; }
    bool isSame(const Row& a, const Row& b) const override { return a == b; }
    QCoro::Task<std::optional<PageEntity<CountryEntity>>> loadPage(int64_t page) override;
};

// The two sides of the rates a customer's currency sheet lists: a customer in a foreign currency
// chooses among the rates between it and the company's; one in the company's currency (or none)
// among all currencies.
struct CustomerCurrencyRateSides {
    std::optional<int64_t> localId;
    std::optional<int64_t> foreignId;
};
CustomerCurrencyRateSides customerCurrencyRateSides(const std::optional<CurrencyEntity>& customerCurrency,
                                                    int64_t companyCurrencyId);

// A document's currency among its customer's rates, `current` marked: without a customer only a
// toast. The choice reaches `onChosen` on the next turn, once the sheet has closed, while `owner`
// lives.
void chooseCustomerCurrency(QObject* owner, const std::optional<CustomerEntity>& customer,
                            std::optional<CurrencyEntity> current,
                            std::function<void(CurrencyEntity)> onChosen);

// Loads every currency once and searches them here, by symbol, name or code; compares objects.
class CurrencySelectorBottomSheet : public PavuAbsSelectorBottomSheet<CurrencyEntity> {
public:
    CurrencySelectorBottomSheet(Params params, std::optional<int64_t> localCurrencyId = std::nullopt,
                                std::optional<int64_t> foreignCurrencyId = std::nullopt);
    QString title() const override;
    std::optional<QString> searchHint() const override;
    bool isSame(const Row& a, const Row& b) const override { return a == b; }
    QCoro::Task<std::optional<PageEntity<CurrencyEntity>>> loadPage(int64_t page) override;
    void onSearch(QString text) override;
    QWidget* buildItem(const CurrencyEntity& currency, bool marked) override;
    QString itemText(const CurrencyEntity&) const override { return QString(); }

    const std::vector<Row>& allCurrencies() const { return allCurrencies_; }

protected:
    void rowsArrived(int64_t page, const std::vector<Row>& rows) override;

private:
    std::optional<int64_t> localCurrencyId_;
    std::optional<int64_t> foreignCurrencyId_;
    std::vector<Row> allCurrencies_;
};

// Also the customer picker of the customer screens. "isIgnoreCustomerScope" is sent only when set.
class CustomerSelectorBottomSheet : public PavuAbsSelectorBottomSheet<CustomerEntity> {
public:
    explicit CustomerSelectorBottomSheet(Params params,
                                         std::optional<int64_t> isIgnoreCustomerScope = std::nullopt);
    QString title() const override;
    std::optional<QString> searchHint() const override;
    QCoro::Task<std::optional<PageEntity<CustomerEntity>>> loadPage(int64_t page) override;

private:
    std::optional<int64_t> isIgnoreCustomerScope_;
};

class EmployeeSelectorBottomSheet : public PavuAbsSelectorBottomSheet<EmployeeEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    std::optional<QString> searchHint() const override;
    QCoro::Task<std::optional<PageEntity<EmployeeEntity>>> loadPage(int64_t page) override;
};

class EtimsPaymentSelectorBottomSheet : public PavuAbsSelectorBottomSheet<EtimsPaymentEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    bool showSearch() const override { return false; }
    QCoro::Task<std::optional<PageEntity<EtimsPaymentEntity>>> loadPage(int64_t page) override;
};

class ExpElectSelectorBottomSheet : public PavuAbsSelectorBottomSheet<ExpElectEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    bool showSearch() const override { return false; }
    QCoro::Task<std::optional<PageEntity<ExpElectEntity>>> loadPage(int64_t page) override;
};

class FundAccountSelectorBottomSheet : public PavuAbsSelectorBottomSheet<BottomSheetSelectorEntity> {
public:
    explicit FundAccountSelectorBottomSheet(Params params, std::optional<int64_t> currencyId = std::nullopt);
    QString title() const override;
    std::optional<QString> searchHint() const override;
    QCoro::Task<std::optional<PageEntity<BottomSheetSelectorEntity>>> loadPage(int64_t page) override;

private:
    std::optional<int64_t> currencyId_;
};

class GoodsCategoryFilterBottomSheet : public PavuAbsSelectorBottomSheet<BaseCategoryEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<BaseCategoryEntity>>> loadPage(int64_t page) override;
};

class PaybackPeriodSelectorBottomSheet : public PavuAbsSelectorBottomSheet<PaybackPeriodEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    bool showSearch() const override { return false; }
    QCoro::Task<std::optional<PageEntity<PaybackPeriodEntity>>> loadPage(int64_t page) override;
};

class PriceGradeSelectorBottomSheet : public PavuAbsSelectorBottomSheet<PriceGradeEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    bool showSearch() const override { return false; }
    QCoro::Task<std::optional<PageEntity<PriceGradeEntity>>> loadPage(int64_t page) override;
};

class StoreSelectorBottomSheet : public PavuAbsSelectorBottomSheet<BottomSheetSelectorEntity> {
public:
    explicit StoreSelectorBottomSheet(Params params);
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<BottomSheetSelectorEntity>>> loadPage(int64_t page) override;
};

class SupplierSelectorBottomSheet : public PavuAbsSelectorBottomSheet<SupplierRecordEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    std::optional<QString> searchHint() const override;
    QCoro::Task<std::optional<PageEntity<SupplierRecordEntity>>> loadPage(int64_t page) override;
};

class UserElectSelectorBottomSheet : public PavuAbsSelectorBottomSheet<UserElectEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<UserElectEntity>>> loadPage(int64_t page) override;
};

}  // namespace erp_module
