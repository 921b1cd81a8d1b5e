#pragma once

namespace user_module {

// The names of the user module's routes that take no arguments, for the pages that open each other.
inline constexpr const char* kLanguageRouteName = "LanguageRoute";
inline constexpr const char* kUpgradeVersionRouteName = "UpgradeVersionRoute";
inline constexpr const char* kApplicationRouteName = "ApplicationRoute";
inline constexpr const char* kUserProfileRouteName = "UserProfileRoute";
inline constexpr const char* kCustomThemeRouteName = "CustomThemeRoute";
inline constexpr const char* kLoginManagerRouteName = "LoginManagerRoute";
inline constexpr const char* kAboutAppRouteName = "AboutAppRoute";
inline constexpr const char* kAccountRouteName = "AccountRoute";

}  // namespace user_module
