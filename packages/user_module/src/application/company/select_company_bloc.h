#pragma once

#include "core_base/src/bloc/bloc.h"
#include "data_module/src/entity/store_entity.h"
#include "user_module/src/application/company/select_company_state.h"

#include <memory>

namespace user_module {

class UserManager;
class UserRepository;

// The company sheet's state holder: lists the companies the user may switch to and, for a pick,
// switches the session in place (ERP company), opens the store selection (POS-only company with
// stores) or refuses with a toast. Starts loading at once. UserRepository (a plain one when none is
// registered) and UserManager come from DI.
class SelectCompanyBloc : public core_module::Bloc<SelectCompanyEvent, SelectCompanyState> {
public:
    SelectCompanyBloc();
    ~SelectCompanyBloc() override;

    // The company's local stores the signed-in user may use; empty when the worker has none.
    QCoro::Task<std::vector<data_module::StoreEntity>> loadStores(data_module::CompanyEntity company);

private:
    QCoro::Task<> initialized(const CompanyInitializedEvent& event);
    QCoro::Task<> didSelectedCompany(const CompanyDidSelectedEvent& event);
    // Every step but the loading overlay, which the caller closes on every way out.
    QCoro::Task<> switchCompany(data_module::CompanyEntity company, std::function<void()> callback);

    std::shared_ptr<UserRepository> userRepository_;
    std::shared_ptr<UserManager> userManager_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
