#pragma once

#include <QString>

#include <functional>

namespace core_module {

// A text looked up when it is shown, not when it is handed over, so it follows a
// change of language made in between.
using TextProvider = std::function<QString()>;

namespace text_providers {
QString search();
QString hint_customers_search();
QString name_or_phone();
QString name_t();
QString please_enter();
QString hint_vendor();
}  // namespace text_providers

}  // namespace core_module
