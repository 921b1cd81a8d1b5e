#pragma once

#include "core_base/generated/intl/locale.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

class QObject;

namespace core_module {

// The application's texts: one getter per message key that the sources name, returning
// the key's text in the current locale of the calling execution context, or its English
// text when that locale has no table or its table lacks the key. Getters never fill "%s".
//   toast(S::current().please_select_items());
// S holds the getters the packages share. A getter that only one package listed in
// l10n.cmake names is in that package's class derived from S (pos_module::PosTexts in
// "pos_module/generated/l10n/pos_texts.h"), so a new text recompiles only its users there.
// An S holds nothing; every instance answers the same at any moment.
class S {
public:
    S() = default;

    // Registers the locale's table (when it has one) and makes it current for this
    // execution context. Never fails: a locale without a table shows English.
    // Completes before it returns.
    static QCoro::Task<S> load(intl::Locale locale);

    // The S of the latest load in this execution context. Reading it before any load
    // has completed is a programming error and stops the program.
    static S current();

    // Screens: the S of the localisation in force where the context lives. Like
    // current(), a programming error before the application has loaded a locale.
    static S of(const QObject* context);
    static std::optional<S> maybeOf(const QObject* context);

#include "core_base/generated/l10n/s_getters.inc"
};

// The localisation delegate of the application: which locales it serves and how
// the UI layer loads one.
class AppLocalizationDelegate {
public:
    // "en", "ar", "fr", "pt", "zh", language codes only, in this order.
    static const std::vector<intl::Locale>& supportedLocales();

    // The supported locale of the same language; the first supported one, "en", for
    // a language without a table (Kiswahili and Hausa among them).
    static intl::Locale resolve(const intl::Locale& wanted);

    bool isSupported(const intl::Locale& locale) const;
    QCoro::Task<S> load(intl::Locale locale) const;
    bool shouldReload(const AppLocalizationDelegate& old) const;
};

}  // namespace core_module
