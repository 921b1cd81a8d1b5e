#pragma once

// The customer editor's rules as functions of its form: the form a customer opens with, the
// checks before a save, the save body and the customer announced after it. The bloc calls them;
// tests call them without an event loop.

#include "erp_module/src/customer/bloc/customer_editor_state.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/customer_vo_entity.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The form filled from a customer being edited; custom fields and the supplier come later.
CustomerEditorState customerEditorStateOf(const CustomerEntity& customer);

// The customer's currency is kept as it is (the field has no selector) when it has one; one
// without a currency gets it chosen in the editor.
bool customerEditorCurrencyFixed(const std::optional<CustomerEntity>& customer);

// The value of each definition, in order: the customer's stored value under its key, else "".
// Stored values of fields no longer defined are dropped.
std::map<std::string, std::string> customerEditorCustomValues(
    const std::vector<CustomFieldEntity>& definitions, const std::optional<CustomerEntity>& customer);

// The message of the first failing check before a save, none when the form may be sent.
// multiCurrency: the signed-in company's flag (1: a currency is required).
std::optional<QString> customerEditorFailure(const CustomerEditorState& state, int64_t multiCurrency);

// The label of the field the first failing check is about (a custom field by its name), none when
// the form may be sent or the check is about no one field.
std::optional<QString> customerEditorFailingField(const CustomerEditorState& state, int64_t multiCurrency);

// What the save sends beside the form: the customer edited (none for a new one), the photo
// addresses and whether the custom-field definitions have arrived.
struct CustomerEditorSaveContext {
    std::optional<CustomerEntity> customer;
    QStringList urls;
    bool customFieldsLoaded = false;
};

// The save body, every key present. While the supplier or the custom-field definitions have not
// arrived, an edited customer's stored supplier and values go back as they were, so a quick save
// never clears them.
CustomerVOEntity customerEditorSaveBody(const CustomerEditorState& state,
                                        const CustomerEditorSaveContext& context);

// The edited customer as saved: a copy of it with the fields the body sent replaced, and the
// records the form chose. What the editor does not show (number, balance, state ...) stays.
CustomerEntity customerEditorSavedCustomer(const CustomerEntity& customer, const CustomerEditorState& state,
                                           const CustomerVOEntity& body, int64_t savedId);

}  // namespace erp_module
