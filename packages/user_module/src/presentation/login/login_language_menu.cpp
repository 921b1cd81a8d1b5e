#include "user_module/src/presentation/login/login_language_menu.h"

#include "core_base/src/di/di.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <algorithm>

namespace user_module {

namespace {

constexpr int kMinTouchSize = 40;

core_module::LanguageMode currentLanguageMode() {
    if (auto service = core_module::DI::tryGet<core_module::LanguageService>()) return service->mode();
    return core_module::LanguageMode::en;
}

void changeWithService(core_module::LanguageMode mode) {
    if (auto service = core_module::DI::tryGet<core_module::LanguageService>()) service->changeLanguage(mode);
}

}  // namespace

std::vector<LoginLanguageEntry> loginLanguageEntries() {
    const auto& s = user_module::UserTexts::current();
    return {
        {QStringLiteral("en-US,en"), s.english_t()}, {QStringLiteral("fr-FR"), s.french_t()},
        {QStringLiteral("pt-AO"), s.portuguese_t()}, {QStringLiteral("ar-SA"), s.arabic_t()},
        {QStringLiteral("zh-CN,zh"), s.chinese_t()},
    };
}

QString loginLanguageLabel(core_module::LanguageMode mode) {
    const auto& s = user_module::UserTexts::current();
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

LoginLanguageMenu::LoginLanguageMenu(QWidget* parent)
    : QWidget(parent), change_(changeWithService), label_(loginLanguageLabel(currentLanguageMode())) {
    auto* face = new QLabel(label_);
    face->setObjectName(QStringLiteral("loginLanguageFace"));
    face->setAlignment(Qt::AlignCenter);
    face->setMinimumHeight(kMinTouchSize);
    // one look in both layouts: a ground that tells it is pressable on a white bar as on a pane
    face->setStyleSheet(
        QStringLiteral("#loginLanguageFace { background: #F2F2F2; border-radius: 6px;"
                       " padding: 0px 12px; }"));
    trigger_ = new core_module::CustomPopup(face,
                                            {.contentBuilder =
                                                 [this](core_module::CustomPopup::Close close) {
                                                     return buildEntries([close] { (void)close(); });
                                                 },
                                             .contentPadding = QMargins(4, 4, 4, 4),
                                             .alignCenter = false},
                                            this);
    trigger_->setObjectName(QStringLiteral("loginLanguageTrigger"));
    trigger_->setAccessibleName(label_);
    trigger_->setFocusPolicy(Qt::StrongFocus);
    trigger_->installEventFilter(this);
    setFocusProxy(trigger_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trigger_);
}

void LoginLanguageMenu::open() {
    trigger_->press();
}

QList<QPushButton*> LoginLanguageMenu::entryButtons() const {
    QWidget* panel = trigger_->state()->panel();
    if (!panel) return {};
    QList<QPushButton*> entries;
    for (auto* button : panel->findChildren<QPushButton*>())
        if (button->property("languageEntry").isValid()) entries << button;
    std::sort(entries.begin(), entries.end(), [](const QPushButton* a, const QPushButton* b) {
        return a->property("languageEntry").toInt() < b->property("languageEntry").toInt();
    });
    return entries;
}

bool LoginLanguageMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trigger_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            open();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* LoginLanguageMenu::buildEntries(std::function<void()> close) {
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    const auto entries = loginLanguageEntries();
    QPushButton* current = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* entry = new QPushButton(entries[i].label, content);
        entry->setObjectName(QStringLiteral("loginLanguageEntry"));
        entry->setProperty("languageEntry", static_cast<int>(i));
        entry->setMinimumSize(120, kMinTouchSize);
        entry->setFlat(true);
        entry->setStyleSheet(
            QStringLiteral("#loginLanguageEntry { text-align: left; padding: 0px 12px;"
                           " border: none; border-radius: 6px; }"
                           " #loginLanguageEntry:hover, #loginLanguageEntry:focus"
                           " { background: #F2F2F2; }"));
        if (entries[i].label == label_) current = entry;
        connect(entry, &QPushButton::clicked, this, [this, close, i] {
            close();
            choose(static_cast<int>(i));
        });
        column->addWidget(entry);
    }
    if (current) QMetaObject::invokeMethod(current, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return content;
}

void LoginLanguageMenu::choose(int index) {
    const auto entries = loginLanguageEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || !change_) return;
    change_(core_module::languageModeFromTag(entries[static_cast<size_t>(index)].tag));
}

}  // namespace user_module
