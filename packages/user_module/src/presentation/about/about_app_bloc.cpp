/*
 * Supplies the About page's state with the version and name held in the application facts.
 */
#include "user_module/src/presentation/about/about_app_bloc.h"

#include "config_module/src/app_facts.h"

namespace user_module {

AboutAppState AboutAppBloc::applicationState() {
    const auto& facts = config_module::AppFacts::current();
    return {.versionName = facts.version, .appName = facts.appName};
}

}  // namespace user_module
