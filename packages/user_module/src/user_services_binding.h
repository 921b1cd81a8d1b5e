#pragma once

namespace user_module {

// The user module's services in DI, each made on first use: UserManager, UserUIService
// (UserUIServiceImpl) and UserOpenService (UserOpenServiceImpl); a new UserRepository per lookup.
struct UserServicesBinding {
    static void dependencies();
};

}  // namespace user_module
