/*
 * Loads a locale for the calling thread and hands out S objects that read from it. Every load goes
 * through loadNow, which registers the table, sets the default locale and marks the thread as
 * loaded. current(), of() and maybeOf() check that mark, so each thread needs its own load first.
 */
#include "core_base/generated/l10n/l10n.h"

#include "core_base/generated/intl/message_lookup.h"
#include "core_base/generated/intl/messages_all.h"

#include <QtGlobal>

#include <algorithm>

namespace core_module {

namespace {

// Whether this execution context has completed a load; S itself holds nothing.
bool& loaded() {
    thread_local bool value = false;
    return value;
}

S loadNow(const intl::Locale& locale) {
    const auto country = locale.countryCode();
    // An empty region means the language alone, which drops a script too: "zh" with script "Hans"
    // and region "" gives "zh". An absent region keeps the script.
    const std::string name = country && country->empty() ? locale.languageCode() : locale.toString();
    const std::string localeName = intl::canonicalizedLocale(name);
    // a locale without a table still becomes the default: its texts then fall back to English
    intl::initializeMessages(localeName);
    intl::setDefaultLocale(localeName);
    loaded() = true;
    return S();
}

}  // namespace

QCoro::Task<S> S::load(intl::Locale locale) {
    // Nothing is awaited, so the work is done on the calling thread, whose state it changes.
    co_return loadNow(locale);
}

S S::current() {
    if (!loaded()) qFatal("S::current() read before any S::load() completed in this execution context");
    return S();
}

S S::of(const QObject* context) {
    Q_UNUSED(context);
    return current();
}

std::optional<S> S::maybeOf(const QObject* context) {
    Q_UNUSED(context);
    if (!loaded()) return std::nullopt;
    return S();
}

const std::vector<intl::Locale>& AppLocalizationDelegate::supportedLocales() {
    static const std::vector<intl::Locale> kLocales{
        intl::Locale("en"), intl::Locale("ar"), intl::Locale("fr"), intl::Locale("pt"), intl::Locale("zh"),
    };
    return kLocales;
}

intl::Locale AppLocalizationDelegate::resolve(const intl::Locale& wanted) {
    const auto& locales = supportedLocales();
    // Only languages are compared, so "fr_CA" resolves to "fr", and "iw" would match a listed
    // "he".
    const auto it = std::find_if(locales.begin(), locales.end(), [&](const intl::Locale& l) {
        return l.languageCode() == wanted.languageCode();
    });
    return it != locales.end() ? *it : locales.front();
}

bool AppLocalizationDelegate::isSupported(const intl::Locale& locale) const {
    const auto& locales = supportedLocales();
    return std::any_of(locales.begin(), locales.end(),
                       [&](const intl::Locale& l) { return l.languageCode() == locale.languageCode(); });
}

QCoro::Task<S> AppLocalizationDelegate::load(intl::Locale locale) const {
    return S::load(std::move(locale));
}

bool AppLocalizationDelegate::shouldReload(const AppLocalizationDelegate&) const {
    // A delegate holds no state, so one can't differ from another.
    return false;
}

}  // namespace core_module
