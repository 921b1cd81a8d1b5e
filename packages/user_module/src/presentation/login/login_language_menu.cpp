#include "user_module/src/presentation/login/login_language_menu.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/language/language_service.h"

#include <QMenu>

#include <qcoro/qcorotask.h>

namespace user_module {

namespace {

core_module::LanguageMode currentLanguageMode() {
    if (auto service = core_module::DI::tryGet<core_module::LanguageService>()) return service->mode();
    return core_module::LanguageMode::en;
}

void changeWithService(core_module::LanguageMode mode) {
    if (auto service = core_module::DI::tryGet<core_module::LanguageService>()) service->changeLanguage(mode);
}

}  // namespace

std::vector<LoginLanguageEntry> loginLanguageEntries() {
    const auto& s = core_module::S::current();
    return {
        {QStringLiteral("en-US,en"), s.english_t()}, {QStringLiteral("fr-FR"), s.french_t()},
        {QStringLiteral("pt-AO"), s.portuguese_t()}, {QStringLiteral("ar-SA"), s.arabic_t()},
        {QStringLiteral("zh-CN,zh"), s.chinese_t()},
    };
}

QString loginLanguageLabel(core_module::LanguageMode mode) {
    const auto& s = core_module::S::current();
    switch (mode) {
        case core_module::LanguageMode::en:
            return s.english_t();
        case core_module::LanguageMode::fr:
            return s.french_t();
        case core_module::LanguageMode::zh:
            return s.chinese_t();
        case core_module::LanguageMode::ar:
            return s.arabic_t();
        case core_module::LanguageMode::sw:
            return s.kiswahili_t();
        case core_module::LanguageMode::ha:
            return s.hausa_t();
        case core_module::LanguageMode::pt:
            return s.portuguese_t();
    }
    return s.english_t();
}

LoginLanguageMenu::LoginLanguageMenu(QWidget* parent) : QToolButton(parent), change_(changeWithService) {
    const QString label = loginLanguageLabel(currentLanguageMode());
    setText(label);
    setAccessibleName(label);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // one look in both layouts: a ground that tells it is pressable on a white bar as on a pane
    setStyleSheet(
        QStringLiteral("QToolButton { background: #F2F2F2; border: none;"
                       " border-radius: 6px; padding: 6px 12px; }"));
    auto* menu = new QMenu(this);
    const auto entries = loginLanguageEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        QAction* action = menu->addAction(entries[i].label);
        connect(action, &QAction::triggered, this, [this, i] { choose(static_cast<int>(i)); });
    }
    setMenu(menu);
}

void LoginLanguageMenu::choose(int index) {
    const auto entries = loginLanguageEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || !change_) return;
    change_(core_module::languageModeFromTag(entries[static_cast<size_t>(index)].tag));
}

}  // namespace user_module
