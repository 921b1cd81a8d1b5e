#pragma once

#include <QString>

#include <array>

namespace pos_module {

// The entries of the POS settings page, in declaration order.
enum class SettingItem { password, version, print, customTheme, feedback };

// The menu lists them in this order.
inline constexpr std::array<SettingItem, 5> kSettingMenuOrder{SettingItem::version, SettingItem::password,
                                                              SettingItem::print, SettingItem::feedback,
                                                              SettingItem::customTheme};

QString settingItemTitle(SettingItem item);
QString settingItemIcon(SettingItem item);

}  // namespace pos_module
