#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The form of the customer editor. Every change is a copy with the changed fields set.
struct CustomerEditorState {
    int64_t customerType = 1;  // 1 business, 2 individual
    std::string name;
    std::optional<BaseCategoryEntity> category;
    std::optional<PriceGradeEntity> price;
    std::string contact;
    std::string phone;
    std::string email;
    std::optional<PaybackPeriodEntity> paybackPeriod;
    std::optional<SupplierRecordEntity> supplier;  // not shown; sent back on save
    std::string address;
    std::string region;  // not shown; kept from the customer
    std::string city;
    std::string province;
    std::optional<std::string> country;
    std::optional<int64_t> countryID;
    std::string postCode;
    std::string note;
    std::optional<std::vector<std::string>> headImgList;  // the edited customer's photos
    std::optional<EmployeeEntity> person;
    std::optional<std::string> lat;  // decimal text
    std::optional<std::string> lng;
    std::vector<CustomFieldEntity> customFields;             // in server order
    std::map<std::string, std::string> customFieldValueMap;  // by the field's key
    std::optional<CurrencyEntity> currency;
    std::string taxIdentificationNumber;

    bool operator==(const CustomerEditorState&) const = default;
    // "CustomerEditorState(customerType: 1, name: ..., taxIdentificationNumber: )"
    QString toString() const;
};

}  // namespace erp_module
