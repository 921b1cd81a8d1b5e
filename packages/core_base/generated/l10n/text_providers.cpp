/*
 * Forwards each function to the getter of the same name on S::current(), so the text follows the
 * locale at call time and a load must have completed first.
 */
#include "core_base/generated/l10n/text_providers.h"

#include "core_base/generated/l10n/l10n.h"

namespace core_module::text_providers {

QString search() {
    return S::current().search();
}
QString hint_customers_search() {
    return S::current().hint_customers_search();
}
QString name_or_phone() {
    return S::current().name_or_phone();
}
QString name_t() {
    return S::current().name_t();
}
QString please_enter() {
    return S::current().please_enter();
}
QString hint_vendor() {
    return S::current().hint_vendor();
}

}  // namespace core_module::text_providers
