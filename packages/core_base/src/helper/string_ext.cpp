#include "core_base/src/helper/string_ext.h"

namespace core_module {

QString textOrEmpty(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

QString StringExt::format(const QString& text, const QString& argument) {
    QString out;
    out.reserve(text.size() + argument.size());
    bool used = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (next == QLatin1Char('s') && !used) {
                out += argument;
                used = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString StringExt::fillEach(QString text, const QStringList& values) {
    qsizetype from = 0;
    for (const auto& value : values) {
        const auto at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace core_module
