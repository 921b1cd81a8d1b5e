#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <vector>

namespace service_module {
struct OpenStorePayment;
}

namespace data_module {

// The store's payment methods as every payment screen offers them: from the local store data when
// it holds any, otherwise from the server, whose list is then stored locally. Keeps no state; make
// one where needed. Reaches the sync worker and the UI's ApiService through DI.
class PaymentMethodRepository {
public:
    // Never fails: an empty list when neither side knows a method. The server's list is converted
    // by the same rule as the stored one, so both paths give the same methods.
    QCoro::Task<std::vector<service_module::OpenStorePayment>> getStorePayments(int64_t storeId);
    // The local store data's methods only; empty without a worker or an answer.
    QCoro::Task<std::vector<service_module::OpenStorePayment>> getLocalStorePayments(int64_t storeId);
};

}  // namespace data_module
