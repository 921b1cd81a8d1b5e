#include "pos_module/src/screen/setting/page/setting_item.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QString settingItemTitle(SettingItem item) {
    const auto s = pos_module::PosTexts::current();
    switch (item) {
        case SettingItem::password:
            return s.change_password();
        case SettingItem::version:
            return s.version_update();
        case SettingItem::print:
            return s.print_settings();
        case SettingItem::customTheme:
            return s.customize_theme();
        case SettingItem::feedback:
            return s.feedback();
    }
    return {};
}

QString settingItemIcon(SettingItem item) {
    switch (item) {
        case SettingItem::password:
            return QStringLiteral("images/change_password.svg");
        case SettingItem::version:
            return QStringLiteral("images/repeat.svg");
        case SettingItem::print:
            return QStringLiteral("images/printer.svg");
        case SettingItem::customTheme:
            return QStringLiteral("images/palette.svg");
        case SettingItem::feedback:
            return QStringLiteral("images/feedback.svg");
    }
    return {};
}

}  // namespace pos_module
