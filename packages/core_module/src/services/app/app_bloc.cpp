/*
 * Turns each application event into a new state, copied from the current one with a single field
 * changed; the network counts as reachable until an event says otherwise.
 */
#include "core_module/src/services/app/app_bloc.h"

namespace core_module {

AppBloc::AppBloc(LanguageMode languageMode, QColor primaryColor)
    : Bloc(AppState{languageMode, primaryColor, true}) {
    on<AppUpdateLanguage>([this](const AppUpdateLanguage& e) { emit(state().copyWith(e.languageMode)); });
    on<AppThemePrimaryColorChanged>(
        [this](const AppThemePrimaryColorChanged& e) { emit(state().copyWith(std::nullopt, e.color)); });
    on<AppNetworkChanged>([this](const AppNetworkChanged& e) {
        emit(state().copyWith(std::nullopt, std::nullopt, e.network));
    });
}

}  // namespace core_module
