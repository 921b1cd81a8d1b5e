/*
 * Finds an entry's title and icon path in one constant table, with the enum's value as the row
 * index.
 */
#include "pos_module/src/screen/setting/page/setting_item.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

namespace {

// Each entry's title and icon, one row an entry in the enum's order.
struct SettingItemRow {
    // A member function pointer instead of a text, so each lookup reads the title from the current
    // texts.
    QString (PosTexts::*title)() const;
    const char* icon;
};

constexpr std::array<SettingItemRow, 5> kSettingItemRows = {{
    {&PosTexts::change_password, "images/change_password.svg"},
    {&PosTexts::version_update, "images/repeat.svg"},
    {&PosTexts::print_settings, "images/printer.svg"},
    {&PosTexts::customize_theme, "images/palette.svg"},
    {&PosTexts::feedback, "images/feedback.svg"},
}};
// Compares the sizes only; the order of the rows has to be kept in step with the enum by hand.
static_assert(kSettingItemRows.size() == kSettingMenuOrder.size());

}  // namespace

QString settingItemTitle(SettingItem item) {
    return (PosTexts::current().*kSettingItemRows[static_cast<size_t>(item)].title)();
}

QString settingItemIcon(SettingItem item) {
    return QString::fromLatin1(kSettingItemRows[static_cast<size_t>(item)].icon);
}

}  // namespace pos_module
