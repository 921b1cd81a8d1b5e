/*
 * Restores and switches the interface language, using one table for the stored tag and language
 * code of each mode. init reads the saved tag and applies it, but neither tells the AppBloc nor
 * sets the request header; changeLanguage does both, after storing the tag and applying the
 * locale.
 */
#include "core_module/src/services/language/language_service.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QGuiApplication>
#include <QLocale>
#include <QThread>

#include <array>

namespace core_module {

namespace {
struct LanguageEntry {
    LanguageMode mode;
    const char* tag;
    const char* code;
};
// Rows must keep the enum's order, because entryOf uses the enum value as index: ar is 3 and has
// to find "ar-SA" in the fourth row.
constexpr std::array<LanguageEntry, 7> kModes{{
    {LanguageMode::en, "en-US,en", "en"},
    {LanguageMode::fr, "fr-FR", "fr"},
    {LanguageMode::zh, "zh-CN,zh", "zh"},
    {LanguageMode::ar, "ar-SA", "ar"},
    {LanguageMode::sw, "sw-KE", "sw"},
    {LanguageMode::ha, "ha-NG", "ha"},
    {LanguageMode::pt, "pt-AO", "pt"},
}};

const LanguageEntry& entryOf(LanguageMode mode) {
    return kModes[static_cast<std::size_t>(mode)];
}
}  // namespace

QString languageTag(LanguageMode mode) {
    return QString::fromLatin1(entryOf(mode).tag);
}
QString languageCode(LanguageMode mode) {
    return QString::fromLatin1(entryOf(mode).code);
}

LanguageMode languageModeFromTag(const QString& tag) {
    for (const auto& e : kModes)
        if (tag == QLatin1String(e.tag)) return e.mode;
    return LanguageMode::en;
}

LanguageService::LanguageService(std::shared_ptr<zq_storage_kit::KVStorageService> storage,
                                 HeaderSetter setHeader)
    : storage_(std::move(storage)), setHeader_(std::move(setHeader)) {}

void LanguageService::applyLocale(LanguageMode mode) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application, or off its thread, messages and layout stay as they were,
    // although the callers still change mode_.
    if (!app || QThread::currentThread() != app->thread()) return;
    const intl::Locale locale =
        AppLocalizationDelegate::resolve(intl::Locale(languageCode(mode).toStdString()));
    auto loading = S::load(locale);  // completes before it returns
    (void)loading;
    // Taken from the resolved locale rather than the requested mode, so the direction fits the
    // messages actually loaded.
    QGuiApplication::setLayoutDirection(QLocale(QString::fromStdString(locale.toString())).textDirection());
}

QCoro::Task<> LanguageService::init() {
    const auto tag = co_await storage_->get<QString>(kStorageKey);
    mode_ = languageModeFromTag(tag.value_or(QString()));
    applyLocale(mode_);
}

QCoro::Task<> LanguageService::changeLanguage(LanguageMode mode) {
    // mode_ starts as en, so choosing en before init has run ends here too, with nothing stored
    // and no header set.
    if (mode == mode_) co_return;
    const QString tag = languageTag(mode);
    // Stored before mode_ changes: mode() gives the old language during the wait, and an exception
    // here leaves mode and messages untouched.
    co_await storage_->setValue(kStorageKey, tag);
    mode_ = mode;
    applyLocale(mode);
    if (auto bloc = DI::tryGet<AppBloc>()) bloc->add(AppUpdateLanguage{mode});
    if (setHeader_) setHeader_(QStringLiteral("Accept-Language"), tag);
}

}  // namespace core_module
