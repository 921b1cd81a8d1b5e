#pragma once

namespace service_module {

// Fired on EventHub each time UserManager stores new user information (or none): pages showing
// the user's name, company or picture read them again.
struct UserInfoChangedEvent {};

}  // namespace service_module
