#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The form of the customer editor. Every change is a copy with the changed fields set.
// A custom field's typed value by the field's key.
using CustomFieldValueMap = std::map<std::string, std::string>;

struct CustomerEditorState {
    PAVU_STATE(CustomerEditorState);
    PAVU_FIELD(int64_t, customerType) = 1;  // 1 business, 2 individual
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::optional<BaseCategoryEntity>, category);
    PAVU_FIELD(std::optional<PriceGradeEntity>, price);
    PAVU_FIELD(std::string, contact);
    PAVU_FIELD(std::string, phone);
    PAVU_FIELD(std::string, email);
    PAVU_FIELD(std::optional<PaybackPeriodEntity>, paybackPeriod);
    PAVU_FIELD(std::optional<SupplierRecordEntity>, supplier);  // not shown; sent back on save
    PAVU_FIELD(std::string, address);
    PAVU_FIELD(std::string, region);  // not shown; kept from the customer
    PAVU_FIELD(std::string, city);
    PAVU_FIELD(std::string, province);
    PAVU_FIELD(std::optional<std::string>, country);
    PAVU_FIELD(std::optional<int64_t>, countryID);
    PAVU_FIELD(std::string, postCode);
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(std::optional<std::vector<std::string>>, headImgList);  // the edited customer's photos
    PAVU_FIELD(std::optional<EmployeeEntity>, person);
    PAVU_FIELD(std::optional<std::string>, lat);  // decimal text
    PAVU_FIELD(std::optional<std::string>, lng);
    PAVU_FIELD(std::vector<CustomFieldEntity>, customFields);  // in server order
    PAVU_FIELD(CustomFieldValueMap, customFieldValueMap);      // by the field's key
    PAVU_FIELD(std::optional<CurrencyEntity>, currency);
    PAVU_FIELD(std::string, taxIdentificationNumber);

    // Records as their JSON: "CustomerEditorState(customerType: 1, name: ..., taxIdentificationNumber: )".
    QString toString() const;
};

}  // namespace erp_module
