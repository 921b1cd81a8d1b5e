#pragma once

// The text under which each ERP selector sheet lists an item of its class, for the sheets' rows.
// An item without a name is listed with the empty text.

#include <string>

namespace erp_module {

struct BaseCategoryEntity;
struct BottomSheetSelectorEntity;
struct BrandEntity;
struct CountryEntity;
struct CustomerEntity;
struct EmployeeEntity;
struct EtimsPaymentEntity;
struct ExpElectEntity;
struct GoodsUnitData;
struct PaybackPeriodEntity;
struct PriceGradeEntity;
class SaleTaxSelection;
struct SupplierRecordEntity;
struct TaxTypeEntity;
struct UserElectEntity;

std::string selectorItemText(const EmployeeEntity& employee);
// A category the server sent without "name" is the empty text, not a failure of the row.
std::string selectorItemText(const BaseCategoryEntity& category);
std::string selectorItemText(const GoodsUnitData& unit);
std::string selectorItemText(const TaxTypeEntity& taxType);
std::string selectorItemText(const SaleTaxSelection& selection);
// Code and name joined by "-" (A1-Cash); an absent part is the empty text in its place.
std::string selectorItemText(const EtimsPaymentEntity& payment);
std::string selectorItemText(const UserElectEntity& user);
std::string selectorItemText(const SupplierRecordEntity& supplier);
std::string selectorItemText(const BottomSheetSelectorEntity& row);
std::string selectorItemText(const PriceGradeEntity& grade);
std::string selectorItemText(const PaybackPeriodEntity& period);
std::string selectorItemText(const ExpElectEntity& expense);
std::string selectorItemText(const CustomerEntity& customer);
std::string selectorItemText(const CountryEntity& country);
std::string selectorItemText(const BrandEntity& brand);

}  // namespace erp_module
