#pragma once

#include "service_module/src/user/user_open_service.h"

namespace user_module {

// The user module's pages that other modules open.
class UserUIServiceImpl : public service_module::UserUIService {
public:
    // A CountrySelectorPage whose choice reaches `onSelected` as an OpenCountry.
    QWidget* countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) override;
};

}  // namespace user_module
