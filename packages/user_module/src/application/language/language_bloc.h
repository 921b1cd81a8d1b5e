#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/services/language/language_mode.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <memory>
#include <variant>

namespace core_module {
class LanguageService;
}

namespace user_module {

struct LanguageState {
    PAVU_STATE(LanguageState);
    PAVU_FIELD(core_module::LanguageMode, language) = core_module::LanguageMode::en;  // the language in force

    QString toString() const;
};

struct ModifyLanguageEvent {
    core_module::LanguageMode mode;
    QString toString() const;
};

using LanguageEvent = std::variant<ModifyLanguageEvent>;

// The language page's choice: shows the chosen language at once and leaves storing and applying
// it to LanguageService.
class LanguageBloc : public core_module::BaseBloc<LanguageEvent, LanguageState> {
public:
    // LanguageService from DI.
    LanguageBloc();
    explicit LanguageBloc(std::shared_ptr<core_module::LanguageService> languageService);

private:
    void modifyLang(const ModifyLanguageEvent& event);

    std::shared_ptr<core_module::LanguageService> languageService_;
};

}  // namespace user_module
