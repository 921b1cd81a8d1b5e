/*
 * Turns a customer into the editor's form, and the form back into a save body and a customer
 * record. An edit starts in customerEditorStateOf. Before a save, customerEditorFailure looks for
 * a message to show and customerEditorFailingField for the label of a field.
 * customerEditorSaveBody then builds what is sent, and customerEditorSavedCustomer takes its texts
 * and ids from that body, so the announced record carries the same cleaned values. The functions
 * keep no state between calls; the helpers at the top hold the shared rules for empty texts,
 * missing ids and contact names.
 */
#include "erp_module/src/customer/bloc/customer_editor_form.h"
#include "erp_module/src/text/document_name_text.h"

#include "core_base/src/helper/email_check.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The body writes an empty text as null.
std::optional<std::string> customerEditorFormText(const std::string& text) {
    // Only a text of length zero counts as empty: "" gives null, while a single blank is kept as
    // it is.
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> customerEditorFormText(const std::optional<std::string>& text) {
    // An absent text and an empty one both end as null, so the caller needs no test of its own.
    if (!text) return std::nullopt;
    return customerEditorFormText(*text);
}

std::optional<int64_t> customerEditorCategoryId(const std::optional<BaseCategoryEntity>& category) {
    // A category whose id is not set counts as no category; the id is read only after both tests.
    if (!category || !category->id.isSet()) return std::nullopt;
    return *category->id;
}

// Asks for both the id and the code. Only their presence is tested, so a code that is there but
// empty still counts. Filling the form and customerEditorCurrencyFixed share this test, so a
// currency without a selector is one the form was filled with.
bool customerEditorHasCurrency(const CustomerEntity& customer) {
    return customer.currencyId && customer.currencyCode;
}

// A contact name saved as a name; one that would show nothing is no contact.
std::string savedContactName(const std::string& contact) {
    // Any other fault passes through, so customerEditorFailure can still find a typed contact that
    // is too long.
    if (savedNameFault(contact) == NameFault::nothingShown) return {};
    return savedNameText(contact);
}

// Goes by the definitions, not by the typed values: one entry for each definition, in their order.
// With definitions a and b and typed values b = "x" and c = "y", the result is a with its default
// value and b with "x"; c is left out.
List<CustomFieldValueEntity> customerEditorFormUserField(const CustomerEditorState& state) {
    List<CustomFieldValueEntity> values;
    for (const auto& definition : state.customFields) {
        CustomFieldValueEntity value;
        value.key = definition.field;
        const auto entered = state.customFieldValueMap.find(definition.field);
        if (entered != state.customFieldValueMap.end()) value.value = entered->second;
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace

CustomerEditorState customerEditorStateOf(const CustomerEntity& customer) {
    CustomerEditorState form;
    // A customer without a type opens as 1, the same default the form has.
    form.customerType = customer.customerType.value_or(1);
    form.name = customer.name.value_or("");
    form.category = customer.customerCategoryData;
    form.price = customer.gradeData;
    form.contact = customer.contactName.value_or("");
    form.phone = customer.contactPhone.value_or("");
    form.email = customer.email.value_or("");
    // The period is put together from the id and name stored on the customer. Without an id the
    // form has no period, and customerEditorFailure then asks for one even if a name was stored.
    if (customer.paybackPeriodConfigId) {
        PaybackPeriodEntity period;
        period.id = customer.paybackPeriodConfigId;
        period.name = customer.paybackPeriodConfigName;
        form.paybackPeriod = std::move(period);
    }
    form.address = customer.address.value_or("");
    form.region = customer.regionName.value_or("");
    form.city = customer.cityName.value_or("");
    form.province = customer.provinceName.value_or("");
    form.country = customer.countryName;
    form.countryID = customer.countryId;
    form.postCode = customer.postalCode.value_or("");
    form.note = customer.data.value_or("");
    form.headImgList = customer.headImgList;
    // The id decides here too: a salesman name stored without an id is not taken over, and an id
    // without a name gives a person with an empty name.
    if (customer.peopleId) {
        EmployeeEntity person;
        person.id = *customer.peopleId;
        person.name = customer.salesmanName.value_or("");
        form.person = std::move(person);
    }
    // the saved position: the picker opens there and a save sends it back
    form.lat = customer.locationLat;
    form.lng = customer.locationLng;
    if (customerEditorHasCurrency(customer)) {
        // The nested record may be absent, and a default one then stands in. Its code wins when it
        // has one, else the customer's own is used: with "USD" on the customer and no nested
        // record the form gets "USD", with the symbol and name of a default record.
        const CurrencyEntity dto = customer.currencyDTO.value_or(CurrencyEntity{});
        CurrencyEntity currency;
        // The fallback to 0 is not reached, as customerEditorHasCurrency has already found an id.
        currency.id = customer.currencyId.value_or(0);
        currency.currencySymbol = dto.currencySymbol;
        currency.currencyCode = dto.currencyCode.empty() ? *customer.currencyCode : dto.currencyCode;
        currency.currencyName = dto.currencyName;
        currency.forceCustomRateFlg = 0;
        form.currency = std::move(currency);
    }
    form.taxIdentificationNumber = customer.taxIdentificationNumber.value_or("");
    return form;
}

bool customerEditorCurrencyFixed(const std::optional<CustomerEntity>& customer) {
    // No customer means a new one, whose currency is not fixed.
    return customer && customerEditorHasCurrency(*customer);
}

std::map<std::string, std::string> customerEditorCustomValues(
    const std::vector<CustomFieldEntity>& definitions, const std::optional<CustomerEntity>& customer) {
    std::map<std::string, std::string> values;
    const auto stored = customer ? customer->userField.value_or(List<CustomFieldValueEntity>{})
                                 : List<CustomFieldValueEntity>{};
    // Each definition gets a key, even with nothing stored, so a lookup by a defined key finds an
    // entry. The map sorts by key; the order for display stays with the definitions.
    for (const auto& definition : definitions) {
        std::string value;
        // The first stored entry under the key wins, and later ones with the same key are passed
        // over.
        for (const auto& entry : stored)
            if (entry.key == definition.field) {
                value = entry.value;
                break;
            }
        values[definition.field] = std::move(value);
    }
    return values;
}

std::optional<QString> customerEditorFailure(const CustomerEditorState& state, int64_t multiCurrency) {
    const auto s = erp_module::ErpTexts::current();
    // a name must show a character: one of blanks, control characters or marks alone is none
    if (const auto fault = savedNameFault(state.name); fault != NameFault::none)
        return nameFaultText(fault, s.customer_name(), s.tip_customer_name());
    // the contact is optional, but a typed one is a name like the customer's
    if (!savedContactName(state.contact).empty() && savedNameFault(state.contact) == NameFault::tooLong)
        return nameFaultText(NameFault::tooLong, s.contact_person(), s.contact_person());
    // Only the value 1 makes the currency required; with any other flag a form without one passes.
    if (multiCurrency == 1 && !state.currency) return s.currency_tip();
    if (!state.paybackPeriod) return s.tip_payment_payback_period();
    const QString email = QString::fromStdString(state.email).trimmed();
    if (!email.isEmpty() && !core_module::isValidEmail(email)) return s.tip_email_incorrect();
    return customFieldFailure(state.customFields, state.customFieldValueMap);
}

std::optional<QString> customerEditorFailingField(const CustomerEditorState& state, int64_t multiCurrency) {
    const auto s = erp_module::ErpTexts::current();
    // in the order of customerEditorFailure's checks
    if (savedNameText(state.name).empty()) return s.customer_name_t();
    if (multiCurrency == 1 && !state.currency) return s.currency();
    if (!state.paybackPeriod) return s.payment_terms();
    const QString email = QString::fromStdString(state.email).trimmed();
    if (!email.isEmpty() && !core_module::isValidEmail(email)) return s.email_t();
    // customFieldFailure gives a message but not the field it is about, so the fields go to it one
    // at a time, each as a list of one definition with a map of one value. The first that fails
    // gives its name; a field without an entry is tested as an empty text.
    for (const auto& field : state.customFields) {
        const auto entered = state.customFieldValueMap.find(field.field);
        const std::string value =
            entered == state.customFieldValueMap.end() ? std::string() : entered->second;
        if (customFieldFailure({field}, {{field.field, value}}))
            return QString::fromStdString(field.fieldName);
    }
    return std::nullopt;
}

CustomerVOEntity customerEditorSaveBody(const CustomerEditorState& state,
                                        const CustomerEditorSaveContext& context) {
    const auto& customer = context.customer;
    CustomerVOEntity body;
    body.id = customer ? customer->id : std::nullopt;
    body.name = customerEditorFormText(savedNameText(state.name));
    body.customerCategoryId = customerEditorCategoryId(state.category);
    body.priceGradeId = state.price ? state.price->id : std::nullopt;
    // The form's supplier wins over the stored one. With neither a supplier nor an edited
    // customer, supplierId keeps its default.
    if (state.supplier)
        body.supplierId = state.supplier->id;
    else if (customer)
        body.supplierId = customer->supplierId;
    body.provinceName = customerEditorFormText(state.province);
    body.cityName = customerEditorFormText(state.city);
    body.regionName = customerEditorFormText(state.region);
    body.address = customerEditorFormText(state.address);
    body.email = customerEditorFormText(state.email);  // as typed
    body.data = customerEditorFormText(state.note);
    body.postalCode = customerEditorFormText(state.postCode);
    body.countryId = state.countryID;
    // Without a person, or on the next line without a currency, the body's field is left at its
    // default.
    if (state.person) body.peopleId = state.person->id;
    if (state.currency) body.currencyId = state.currency->id;
    body.countryName = customerEditorFormText(state.country);
    body.contactPhone = customerEditorFormText(state.phone);
    // Two steps: a contact that would show nothing becomes "" in savedContactName, and the ""
    // becomes null here.
    body.contactName = customerEditorFormText(savedContactName(state.contact));
    body.paybackPeriodConfigId = state.paybackPeriod ? state.paybackPeriod->id : std::nullopt;
    body.locationLng = customerEditorFormText(state.lng);
    body.locationLat = customerEditorFormText(state.lat);
    // The list is set even without addresses, so removing the last photo sends an empty list.
    List<std::string> urls;
    for (const auto& url : context.urls) urls.push_back(url.toStdString());
    body.headImgList = std::move(urls);
    // A new customer has no stored values to hand back, so it takes the form's entries even before
    // the definitions arrive.
    if (context.customFieldsLoaded || !customer)
        body.userField = customerEditorFormUserField(state);
    else
        body.userField = customer->userField;
    body.taxIdentificationNumber = customerEditorFormText(state.taxIdentificationNumber);
    body.customerType = state.customerType;
    return body;
}

CustomerEntity customerEditorSavedCustomer(const CustomerEntity& customer, const CustomerEditorState& state,
                                           const CustomerVOEntity& body, int64_t savedId) {
    // a copy through the written form: every field the editor does not touch stays
    CustomerEntity saved = CustomerEntity::fromJson(customer.toJson());
    // Set after the copy, as the copy carries the edited customer's own id.
    saved.id = savedId;
    saved.name = body.name;
    saved.customerCategoryId = body.customerCategoryId;
    // The body holds the category only as an id, so the whole record comes from the form. The
    // price grade and the currency below are taken the same way.
    saved.customerCategoryData = state.category;
    saved.contactName = body.contactName;
    saved.contactPhone = body.contactPhone;
    saved.email = body.email;
    saved.supplierId = body.supplierId;
    saved.paybackPeriodConfigId = body.paybackPeriodConfigId;
    // The name must follow the id: with the period cleared both become null, else the old name
    // would stay beside a missing id.
    saved.paybackPeriodConfigName = state.paybackPeriod ? state.paybackPeriod->name : std::nullopt;
    saved.address = body.address;
    saved.cityName = body.cityName;
    saved.provinceName = body.provinceName;
    saved.regionName = body.regionName;
    saved.countryName = body.countryName;
    saved.countryId = body.countryId;
    saved.postalCode = body.postalCode;
    saved.data = body.data;
    saved.gradeData = state.price;
    saved.peopleId = body.peopleId;
    saved.salesmanName = state.person ? std::optional<std::string>(state.person->name) : std::nullopt;
    saved.locationLat = body.locationLat;
    saved.locationLng = body.locationLng;
    saved.headImgList = body.headImgList;
    saved.userField = body.userField;
    saved.customerType = body.customerType;
    saved.taxIdentificationNumber = body.taxIdentificationNumber;
    // Record, id and code are replaced together. customerEditorHasCurrency looks at the id and the
    // code while customerEditorStateOf prefers the record's code, so replacing only some would mix
    // two currencies when the customer is next opened.
    saved.currencyDTO = state.currency;
    saved.currencyId = body.currencyId;
    saved.currencyCode =
        state.currency ? std::optional<std::string>(state.currency->currencyCode) : std::nullopt;
    // An absent state becomes active and an absent audit status 0. This matters to readers such as
    // customerDetailMenu, which takes an absent state as inactive and offers no approval entry
    // without a status.
    saved.state = customer.state.value_or(true);
    saved.auditStatus = customer.auditStatus.value_or(0);
    return saved;
}

}  // namespace erp_module
