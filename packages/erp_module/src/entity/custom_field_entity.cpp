#include "erp_module/src/entity/custom_field_entity.h"

#include "core_base/generated/intl/message_lookup.h"
#include "core_base/src/base/app_log.h"
#include "erp_module/src/json/erp_entity_codec.h"

#include <QMutex>
#include <QRegularExpression>

#include <set>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(CustomFieldEntity)

namespace {

QString customFieldMessage(const QString& english, std::string_view key, const std::string& fieldName) {
    QString text = core_module::intl::message(english, key);
    return text.replace(QStringLiteral("%s"), QString::fromStdString(fieldName));
}

// One log line per pattern for the life of the process: the same definitions are checked at
// every save.
void logBadCustomFieldPattern(const std::string& pattern, const QString& error) {
    static QMutex mutex;
    static std::set<std::string> logged;
    QMutexLocker lock(&mutex);
    if (!logged.insert(pattern).second) return;
    core_module::app_log::error(QStringLiteral("custom field pattern \"%1\" does not compile: %2")
                                    .arg(QString::fromStdString(pattern), error));
}

// True when the value holds a match, or when the pattern cannot check anything.
bool customFieldMatches(const std::string& pattern, const std::string& value) {
    const QRegularExpression re(QString::fromStdString(pattern));
    if (!re.isValid()) {
        logBadCustomFieldPattern(pattern, re.errorString());
        return true;
    }
    // PCRE2 stops a runaway match at its limits; that ends as no match, never a freeze.
    return re.match(QString::fromStdString(value)).hasMatch();
}

}  // namespace

std::optional<QString> customFieldFailure(const std::vector<CustomFieldEntity>& definitions,
                                          const std::map<std::string, std::string>& values) {
    for (const auto& definition : definitions) {
        const auto entered = values.find(definition.field);
        const std::string value = entered == values.end() ? std::string() : entered->second;
        if (definition.isRequired && value.empty())
            return customFieldMessage(QStringLiteral("%s is required"), "tip_custom_field_required",
                                      definition.fieldName);
        if (!definition.fieldMatch.empty() && !customFieldMatches(definition.fieldMatch, value))
            return customFieldMessage(QStringLiteral("%s incorrect format"), "tip_custom_field_reg",
                                      definition.fieldName);
    }
    return std::nullopt;
}

}  // namespace erp_module
