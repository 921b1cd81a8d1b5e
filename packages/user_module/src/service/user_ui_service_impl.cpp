#include "user_module/src/service/user_ui_service_impl.h"

#include "user_module/src/presentation/country_selector/country_selector_page.h"
#include "user_module/src/service/open_conversions.h"

namespace user_module {

QWidget* UserUIServiceImpl::countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) {
    return new CountrySelectorPage({.onSelected = [onSelected](const data_module::CountryEntity& country) {
        if (onSelected) onSelected(toOpenCountry(country));
    }});
}

}  // namespace user_module
