/*
 * Holds the palette and the marked colour, and on confirmation passes the marked colour to the
 * theme service. Marking only emits a new state; the service is not touched until the confirm
 * event.
 */
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/theme/theme_color_service.h"

namespace user_module {

namespace {

QString customThemeColorText(const QColor& color) {
    // Eight hex digits padded with zeros, alpha first: the palette's green gives
    // "Color(0xff008f1a)". Without the padding an alpha below 0x10 would lose its leading digit.
    return QStringLiteral("Color(0x%1)").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

// The service is taken by value, so the coroutine keeps it alive until the colour is stored, even
// if the bloc is gone by then.
QCoro::Task<> storeThemeColor(std::shared_ptr<core_module::ThemeColorService> service, QColor color) {
    auto pending1 = service->setPrimaryColor(color);
    co_await std::move(pending1);
}

}  // namespace

std::vector<QColor> customThemeColors() {
    return {QColor::fromRgba(0xFF008F1A), QColor::fromRgba(0xFFFF5F00), QColor::fromRgba(0xFFED1C24)};
}

QString CustomThemeState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const QColor& color) { return customThemeColorText(color); }});
}

CustomThemeBloc::CustomThemeBloc()
    : CustomThemeBloc(core_module::DI::get<core_module::ThemeColorService>()) {}

// Requires a non-null service. The base is initialised before the members, so primaryColor() is
// read before the pointer is moved into themeColors_.
CustomThemeBloc::CustomThemeBloc(std::shared_ptr<core_module::ThemeColorService> themeColors)
    : Bloc(CustomThemeState{.colors = customThemeColors(), .selectedColor = themeColors->primaryColor()}),
      themeColors_(std::move(themeColors)) {
    on<CustomThemeChangeEvent>(&CustomThemeBloc::handleThemeColorChange);
    on<CustomThemeConfirmEvent>(&CustomThemeBloc::handleConfirm);
}

void CustomThemeBloc::handleThemeColorChange(const CustomThemeChangeEvent& event) {
    auto next = state();
    next.selectedColor = event.color;
    emit(std::move(next));
}

void CustomThemeBloc::handleConfirm(const CustomThemeConfirmEvent&) {
    auto storing = storeThemeColor(themeColors_, state().selectedColor);
    (void)storing;  // not awaited: the service re-themes at once and stores on its own
}

}  // namespace user_module
