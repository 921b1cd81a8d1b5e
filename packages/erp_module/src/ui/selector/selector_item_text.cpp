/*
 * Gives every listed record type its row text through one overload per class, so the compiler
 * picks the text from the type of the argument. Most overloads return a name, with absent ones
 * turned into the empty text; the tax types leave the wording to their own label(), and a payment
 * is put together from two fields. The functions share no state and take their argument by const
 * reference. The entity headers are included here because the declarations get by with
 * forward-declared types.
 */
#include "erp_module/src/ui/selector/selector_item_text.h"

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/tax/sale_tax_selection.h"

namespace erp_module {

std::string selectorItemText(const EmployeeEntity& employee) {
    return employee.name;
}

// Here the name is a wrapper with isSet() and get(), not a std::optional, so isSet() is asked
// before get() is called.
std::string selectorItemText(const BaseCategoryEntity& category) {
    return category.name.isSet() ? category.name.get() : std::string();
}

std::string selectorItemText(const GoodsUnitData& unit) {
    return unit.name;
}

std::string selectorItemText(const TaxTypeEntity& taxType) {
    return taxType.label();
}

std::string selectorItemText(const SaleTaxSelection& selection) {
    return selection.label();
}

// The dash is added whatever the parts hold: code "A1" without a name gives "A1-", and with both
// absent the text is "-", so this overload never returns the empty text.
std::string selectorItemText(const EtimsPaymentEntity& payment) {
    return payment.code.value_or("") + "-" + payment.codeName.value_or("");
}

std::string selectorItemText(const UserElectEntity& user) {
    return user.name.value_or("");
}

std::string selectorItemText(const SupplierRecordEntity& supplier) {
    return supplier.name.value_or("");
}

std::string selectorItemText(const BottomSheetSelectorEntity& row) {
    return row.name.value_or("");
}

std::string selectorItemText(const PriceGradeEntity& grade) {
    return grade.name.value_or("");
}

std::string selectorItemText(const PaybackPeriodEntity& period) {
    return period.name.value_or("");
}

std::string selectorItemText(const ExpElectEntity& expense) {
    return expense.name.value_or("");
}

std::string selectorItemText(const CustomerEntity& customer) {
    return customer.name.value_or("");
}

std::string selectorItemText(const CountryEntity& country) {
    return country.name.value_or("");
}

std::string selectorItemText(const BrandEntity& brand) {
    return brand.name.value_or("");
}

}  // namespace erp_module
