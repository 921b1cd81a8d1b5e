#pragma once

#include "core_base/src/bloc/bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QColor>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace core_module {
class ThemeColorService;
}

namespace user_module {

// The main colours of the design's palettes, in palette order: green, orange, red.
std::vector<QColor> customThemeColors();

struct CustomThemeState {
    PAVU_STATE(CustomThemeState);
    PAVU_FIELD(std::vector<QColor>, colors);
    PAVU_FIELD(QColor, selectedColor);  // the colour marked on the page
    QString toString() const;
};

struct CustomThemeChangeEvent {
    QColor color;
};
struct CustomThemeConfirmEvent {};
using CustomThemeEvent = std::variant<CustomThemeChangeEvent, CustomThemeConfirmEvent>;

// The theme page's choice: a tap only marks a colour; Confirm hands it to ThemeColorService,
// which stores it and re-themes the application.
class CustomThemeBloc : public core_module::Bloc<CustomThemeEvent, CustomThemeState> {
public:
    // ThemeColorService from DI.
    CustomThemeBloc();
    explicit CustomThemeBloc(std::shared_ptr<core_module::ThemeColorService> themeColors);

private:
    void handleThemeColorChange(const CustomThemeChangeEvent& event);
    void handleConfirm(const CustomThemeConfirmEvent& event);

    std::shared_ptr<core_module::ThemeColorService> themeColors_;
};

}  // namespace user_module
