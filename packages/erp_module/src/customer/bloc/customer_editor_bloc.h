#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/customer/bloc/customer_editor_event.h"
#include "erp_module/src/customer/bloc/customer_editor_state.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/http/erp_document_save.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace core_module {
class PavuFilePickerController;
}

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The server's code for a customer that no longer exists.
inline constexpr const char* kCustomerGoneCode = "400000361";

// The customer editor: creates a customer (none given) or edits the one given, loads what the form
// needs, checks and saves. The loading handlers run beside each other and beside the user's
// changes, so each one merges its answer into the state current when it arrives.
class CustomerEditorBloc : public core_module::BaseBloc<CustomerEditorEvent, CustomerEditorState> {
public:
    // photos: the page's photo field; the bloc seeds it with an edited customer's photos.
    CustomerEditorBloc(std::optional<CustomerEntity> customer,
                       std::shared_ptr<core_module::PavuFilePickerController> photos);
    ~CustomerEditorBloc() override;

    const std::optional<CustomerEntity>& customer() const { return customer_; }
    bool isEditing() const { return customer_.has_value(); }
    // The currency field offers no selector: the edited customer has its currency.
    bool currencyFixed() const;
    bool customFieldsLoaded() const { return customFieldsLoaded_; }
    const std::shared_ptr<core_module::PavuFilePickerController>& photos() const { return photos_; }

private:
    QCoro::Task<> handleInit(const CustomerEditorInitEvent& event);
    QCoro::Task<> loadCustomField(const CustomerLoadCustomFieldEvent& event);
    QCoro::Task<> loadDefSalePerson(const CustomerLoadDefSalePersonEvent& event);
    QCoro::Task<> handleCountryMatch(const CustomerCountryMatchEvent& event);
    QCoro::Task<> handleSubmit(const CustomerEditorSubmitEvent& event);
    void handleCustomTypeChanged(const CustomerCustomTypeChangedEvent& event);
    void handleNameChanged(const CustomerEditorNameChangedEvent& event);
    void handleCategoryChanged(const CustomerEditorCategoryChangedEvent& event);
    void handlePriceGradeChanged(const CustomerEditorPriceGradeChangedEvent& event);
    void handleContactChanged(const CustomerEditorContactChangedEvent& event);
    void handlePhoneChanged(const CustomerEditorPhoneChangedEvent& event);
    void handleEmailChanged(const CustomerEditorEmailChangedEvent& event);
    void handlePaybackPeriodChanged(const CustomerEditorPaybackPeriodChangedEvent& event);
    void handleAddressChanged(const CustomerEditorAddressChangedEvent& event);
    void handleCityChanged(const CustomerEditorCityChangedEvent& event);
    void handleProvinceChanged(const CustomerEditorProvinceChangedEvent& event);
    void handleCountryChanged(const CustomerEditorCountryChangedEvent& event);
    void handlePostCodeChanged(const CustomerEditorPostCodeChangedEvent& event);
    void handleNoteChanged(const CustomerEditorNoteChangedEvent& event);
    void handlePersonChange(const CustomerEditorPersonChangedEvent& event);
    void handleLatLngChange(const CustomerLatLngEvent& event);
    void handleCustomFieldChanged(const CustomerCustomFieldChangedEvent& event);
    void handleCurrency(const CustomerEditorCurrencyEvent& event);
    void handleTaxIdentificationNumberChanged(const CustomerCustomTaxIdentificationNumberChangedEvent& event);

    // The supplier of the edited customer, written on top of the state current on its answer.
    QCoro::Task<> loadSupplier(int64_t supplierId);
    // A field handler: the current form with one change, at once.
    template <class Change>
    void changeForm(Change change) {
        auto next = state();
        change(next);
        emit(std::move(next));
    }

    std::optional<CustomerEntity> customer_;
    ErpDocumentSave save_{customerSaveKind()};  // the create's request id, kept across tries
    std::shared_ptr<core_module::PavuFilePickerController> photos_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    bool customFieldsLoaded_ = false;
};

}  // namespace erp_module
