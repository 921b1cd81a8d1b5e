/*
 * Builds the user module's screens for callers that know nothing of its record types. Choices made
 * on a screen pass through a small lambda that turns the record into an OpenCountry or a JSON text
 * before it calls the caller's function. The pages are created without a parent, so the receiver
 * has to place or delete them.
 */
#include "user_module/src/service/user_ui_service_impl.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "user_module/src/presentation/country_selector/country_selector_page.h"
#include "user_module/src/presentation/dialog/select_company_dialog.h"
#include "user_module/src/presentation/profile/custom_theme_page.h"
#include "user_module/src/presentation/screen/upgrade_version_page.h"
#include "user_module/src/service/open_conversions.h"

#include <nlohmann/json.hpp>

namespace user_module {

QWidget* UserUIServiceImpl::countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) {
    return new CountrySelectorPage({.onSelected = [onSelected](const data_module::CountryEntity& country) {
        // An empty callback is allowed: the choice is then dropped.
        if (onSelected) onSelected(toOpenCountry(country));
    }});
}

QWidget* UserUIServiceImpl::countrySelectorPopupPage(
    std::function<void(service_module::OpenCountry)> onSelected, std::function<void()> close) {
    // An empty `close` is replaced by a function that does nothing, so the page has something to
    // call in either case.
    return new CountrySelectorPage({.onSelected =
                                        [onSelected](const data_module::CountryEntity& country) {
                                            if (onSelected) onSelected(toOpenCountry(country));
                                        },
                                    .close = close ? std::move(close) : std::function<void()>([] {})});
}

void UserUIServiceImpl::showSelectCompanyDialog(std::function<void(const QString& companyJson)> onSelected) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The callback is moved into the builder and copied into the dialog's lambda, so neither
    // depends on this method still running when the sheet is built or a company is chosen.
    auto showing = navigator->showModalBottomSheet([onSelected = std::move(onSelected)]() -> QWidget* {
        return new SelectCompanyDialog([onSelected](const data_module::CompanyEntity& company) {
            // The whole record goes out as JSON text, which spares the receiver the CompanyEntity
            // type.
            if (onSelected) onSelected(QString::fromStdString(company.toJson().dump()));
        });
    });
    (void)showing;  // completes when the sheet closes
}

QWidget* UserUIServiceImpl::upgradeVersionPage() {
    return new UpgradeVersionPage;
}

QWidget* UserUIServiceImpl::customThemePage() {
    return new CustomThemePage;
}

}  // namespace user_module
