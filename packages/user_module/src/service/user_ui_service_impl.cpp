#include "user_module/src/service/user_ui_service_impl.h"

#include "core_module/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "user_module/src/presentation/dialog/select_company_dialog.h"

#include <nlohmann/json.hpp>

namespace user_module {

void UserUIServiceImpl::showSelectCompanyDialog(std::function<void(const QString& companyJson)> onSelected) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto showing = navigator->showModalBottomSheet([onSelected = std::move(onSelected)]() -> QWidget* {
        return new SelectCompanyDialog([onSelected](const data_module::CompanyEntity& company) {
            if (onSelected) onSelected(QString::fromStdString(company.toJson().dump()));
        });
    });
    (void)showing;  // completes when the sheet closes
}

}  // namespace user_module
