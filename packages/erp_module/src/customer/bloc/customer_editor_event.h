#pragma once

// The events of the customer editor, one type per user action or load step.

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

struct CustomerEditorInitEvent {};
struct CustomerLoadCustomFieldEvent {};
struct CustomerLoadDefSalePersonEvent {};
// The country name of a picked place, looked up on the server.
struct CustomerCountryMatchEvent {
    std::string name;
};
struct CustomerCustomTypeChangedEvent {
    int64_t customerType = 1;  // 1 business, 2 individual
};
struct CustomerEditorNameChangedEvent {
    std::string name;
};
struct CustomerEditorCategoryChangedEvent {
    std::optional<BaseCategoryEntity> category;
};
struct CustomerEditorPriceGradeChangedEvent {
    std::optional<PriceGradeEntity> price;
};
struct CustomerEditorContactChangedEvent {
    std::string contact;
};
struct CustomerEditorPhoneChangedEvent {
    std::string phone;
};
struct CustomerEditorEmailChangedEvent {
    std::string email;
};
struct CustomerEditorPaybackPeriodChangedEvent {
    std::optional<PaybackPeriodEntity> paybackPeriod;
};
struct CustomerEditorAddressChangedEvent {
    std::string address;
};
struct CustomerEditorCityChangedEvent {
    std::string city;
};
struct CustomerEditorProvinceChangedEvent {
    std::string province;
};
struct CustomerEditorCountryChangedEvent {
    CountryEntity country;
};
struct CustomerEditorPostCodeChangedEvent {
    std::string postCode;
};
struct CustomerEditorNoteChangedEvent {
    std::string note;
};
struct CustomerEditorPersonChangedEvent {
    std::optional<EmployeeEntity> person;
};
struct CustomerLatLngEvent {
    std::string lat;
    std::string lng;
};
struct CustomerCustomFieldChangedEvent {
    CustomFieldEntity field;
    std::string value;
};
struct CustomerEditorCurrencyEvent {
    std::optional<CurrencyEntity> currency;
};
struct CustomerCustomTaxIdentificationNumberChangedEvent {
    std::string taxIdentificationNumber;
};
// Save with the photo addresses, in picker order.
struct CustomerEditorSubmitEvent {
    QStringList urls;
};

using CustomerEditorEvent = std::variant<
    CustomerEditorInitEvent, CustomerLoadCustomFieldEvent, CustomerLoadDefSalePersonEvent,
    CustomerCountryMatchEvent, CustomerCustomTypeChangedEvent, CustomerEditorNameChangedEvent,
    CustomerEditorCategoryChangedEvent, CustomerEditorPriceGradeChangedEvent,
    CustomerEditorContactChangedEvent, CustomerEditorPhoneChangedEvent, CustomerEditorEmailChangedEvent,
    CustomerEditorPaybackPeriodChangedEvent, CustomerEditorAddressChangedEvent,
    CustomerEditorCityChangedEvent, CustomerEditorProvinceChangedEvent, CustomerEditorCountryChangedEvent,
    CustomerEditorPostCodeChangedEvent, CustomerEditorNoteChangedEvent, CustomerEditorPersonChangedEvent,
    CustomerLatLngEvent, CustomerCustomFieldChangedEvent, CustomerEditorCurrencyEvent,
    CustomerCustomTaxIdentificationNumberChangedEvent, CustomerEditorSubmitEvent>;

}  // namespace erp_module
