#include "tallo_win/src/erp_company_binding.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/http/erp_pending_creates.h"
#include "user_module/src/manager/user_manager.h"

namespace tallo_win {

namespace {

// Read at each question: the company changes with every sign-in and company choice.
class UserManagerCompanySource : public erp_module::CurrentCompanySource {
public:
    std::optional<data_module::CompanyEntity> currentCompany() const override {
        const auto manager = core_module::DI::tryGet<user_module::UserManager>();
        return manager ? manager->company() : std::nullopt;
    }
};

}  // namespace

void registerErpCompanySource() {
    core_module::DI::registerLazySingleton<erp_module::CurrentCompanySource>(
        [] { return std::make_shared<UserManagerCompanySource>(); });
    // the creates whose answer was lost outlive the program, so a restart finds out what was booked
    core_module::DI::registerLazySingleton<erp_module::ErpPendingCreates>([] {
        return std::make_shared<erp_module::ErpPendingCreates>(erp_module::ErpPendingCreates::programFile());
    });
}

}  // namespace tallo_win
