#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/address/api/erp_delivery_address_api.h"
#include "erp_module/src/address/bloc/shipping_address_edit_event.h"
#include "erp_module/src/address/bloc/shipping_address_edit_state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The address editor: a new address of the customer, or one of its saved addresses. Saving sends
// the address for the editor's customer, announces ShippingAddressRefreshEvent and pops the page
// with the address the server stored; a refusal is a toast and the form stays.
class ShippingAddressEditBloc
    : public core_module::BaseBloc<ShippingAddressEditEvent, ShippingAddressEditState> {
public:
    // No data: a new address, empty, marked default as asked.
    ShippingAddressEditBloc(int64_t customerId, std::optional<ShippingAddressEntity> data, bool isDefault);
    ~ShippingAddressEditBloc() override;

    int64_t customerId() const { return customerId_; }

    // A new address: empty texts, id 0, no country, the default mark as given.
    static ShippingAddressEntity newAddress(bool isDefault);
    // Anything worth saving: one of the five texts not blank, or a country chosen.
    static bool canSave(const ShippingAddressEntity& address);
    // The Save button's full colour: one of the six texts, the country's name included, not blank.
    static bool looksFilled(const ShippingAddressEntity& address);

private:
    void onChanged(const ShippingAddressEditChangedEvent& event);
    QCoro::Task<> onSubmit(const ShippingAddressEditSubmitEvent& event);

    int64_t customerId_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    ErpDocumentSave save_{deliveryAddressSaveKind()};  // a new address's request id, kept across tries
};

}  // namespace erp_module
