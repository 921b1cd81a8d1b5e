/*
 * Answers the POS questions about user, company and store by fetching the user manager anew in
 * each getter, with 0, an empty text or nullopt when the manager or the entity is missing.
 */
#include "tallo_win/src/pos_session_binding.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/pos_session.h"
#include "user_module/src/manager/user_manager.h"

namespace tallo_win {
namespace {

// Reads the user module's session on every call: a store switch shows at once.
class UserManagerPosSession : public pos_module::PosSession {
public:
    int64_t userId() const override {
        // The local shared pointer keeps the manager alive from the null checks to the read.
        const auto session = manager();
        // 0 stands for three cases: no manager, no user, or a user without an id.
        return session && session->user() ? session->user()->userId.value_or(0) : 0;
    }
    std::string companyId() const override {
        const auto session = manager();
        return session && session->company() ? session->company()->id : std::string();
    }
    std::optional<int64_t> enterpriseId() const override {
        const auto session = manager();
        // A missing company gives nullopt here, not the 0 that userId and storeId use.
        if (!session || !session->company()) return std::nullopt;
        return session->company()->enterpriseId;
    }
    int64_t storeId() const override {
        const auto session = manager();
        return session && session->store() ? session->store()->id.value_or(0) : 0;
    }
    std::optional<int64_t> companyCountryId() const override {
        const auto session = manager();
        if (!session || !session->company()) return std::nullopt;
        return session->company()->countryId;
    }
    std::optional<std::string> financialStart() const override {
        const auto session = manager();
        if (!session || !session->company()) return std::nullopt;
        return session->company()->financialStart;
    }

private:
    static std::shared_ptr<user_module::UserManager> manager() {
        return core_module::DI::tryGet<user_module::UserManager>();
    }
};

}  // namespace

void registerPosSession() {
    // The adapter holds no manager, so it can be registered and created before UserManager is.
    core_module::DI::registerLazySingleton<pos_module::PosSession>(
        [] { return std::make_shared<UserManagerPosSession>(); });
}

}  // namespace tallo_win
