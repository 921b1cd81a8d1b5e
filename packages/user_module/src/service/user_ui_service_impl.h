#pragma once

#include "service_module/src/user/user_open_service.h"

namespace user_module {

// The user module's screens for the other modules.
class UserUIServiceImpl : public service_module::UserUIService {
public:
    // A CountrySelectorPage whose choice reaches `onSelected` as an OpenCountry.
    QWidget* countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) override;
    QWidget* countrySelectorPopupPage(std::function<void(service_module::OpenCountry)> onSelected,
                                      std::function<void()> close) override;
    // Shows SelectCompanyDialog as a modal bottom sheet through AppNavigator.
    void showSelectCompanyDialog(std::function<void(const QString& companyJson)> onSelected) override;
    QWidget* upgradeVersionPage() override;
    QWidget* customThemePage() override;
};

}  // namespace user_module
