#pragma once

#include <QString>

namespace core_module {

// The user-interface languages, in this order; each is stored and sent as its locale tag.
enum class LanguageMode { en, fr, zh, ar, sw, ha, pt };

// "en-US,en", "fr-FR", "zh-CN,zh", "ar-SA", "sw-KE", "ha-NG", "pt-AO"
QString languageTag(LanguageMode mode);
// The mode whose tag is exactly the text; en for anything else.
LanguageMode languageModeFromTag(const QString& tag);
// The language code of the application's locale ("en", "fr" ...).
QString languageCode(LanguageMode mode);

}  // namespace core_module
