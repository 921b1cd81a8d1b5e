#pragma once

#include "core_base/src/bloc/bloc.h"
#include "core_module/src/services/language/language_mode.h"

#include <QColor>
#include <QString>

#include <variant>

namespace core_module {

// What the root view shows by: the language, the primary colour and whether the network is
// reachable.
struct AppState {
    LanguageMode languageMode = LanguageMode::en;
    QColor primaryColor;
    bool network = true;

    AppState copyWith(std::optional<LanguageMode> languageMode = std::nullopt,
                      std::optional<QColor> primaryColor = std::nullopt,
                      std::optional<bool> network = std::nullopt) const {
        return {languageMode.value_or(this->languageMode), primaryColor.value_or(this->primaryColor),
                network.value_or(this->network)};
    }
    bool operator==(const AppState&) const = default;
};

struct AppUpdateLanguage {
    LanguageMode languageMode;
};
struct AppThemePrimaryColorChanged {
    QColor color;
};
struct AppNetworkChanged {
    bool network;
};
using AppEvent = std::variant<AppUpdateLanguage, AppThemePrimaryColorChanged, AppNetworkChanged>;

// The application-wide state; a plain bloc (no dispose bag), closed by the exit sequence.
class AppBloc : public Bloc<AppEvent, AppState> {
public:
    AppBloc(LanguageMode languageMode, QColor primaryColor);
};

}  // namespace core_module
