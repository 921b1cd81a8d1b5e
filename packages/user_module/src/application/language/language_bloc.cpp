#include "user_module/src/application/language/language_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/language/language_service.h"

namespace user_module {

namespace {

// Not awaited by the bloc: the row is selected before the choice is stored.
QCoro::Task<> changeLanguageInBackground(std::shared_ptr<core_module::LanguageService> service,
                                         core_module::LanguageMode mode) {
    co_await service->changeLanguage(mode);
}

}  // namespace

QString LanguageState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](core_module::LanguageMode mode) {
        return core_module::languageCode(mode);
    }});
}

QString ModifyLanguageEvent::toString() const {
    return QStringLiteral("ModifyLanguageEvent(mode: ") + core_module::languageCode(mode) + QLatin1Char(')');
}

LanguageBloc::LanguageBloc() : LanguageBloc(core_module::DI::get<core_module::LanguageService>()) {}

LanguageBloc::LanguageBloc(std::shared_ptr<core_module::LanguageService> languageService)
    : BaseBloc(LanguageState{.language = languageService->mode()}),
      languageService_(std::move(languageService)) {
    on<ModifyLanguageEvent>(&LanguageBloc::modifyLang);
}

void LanguageBloc::modifyLang(const ModifyLanguageEvent& event) {
    if (event.mode == state().language) {
        core_module::app_log::debug(QStringLiteral("Same Language!"));
        return;
    }
    auto next = state();
    next.language = event.mode;
    emit(std::move(next));
    auto changing = changeLanguageInBackground(languageService_, event.mode);
    (void)changing;  // runs on by itself
}

}  // namespace user_module
