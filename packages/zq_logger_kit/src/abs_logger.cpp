/*
 * Turns a caught exception into plain text and a readable type name, then lays these out with the
 * message, attributes and stack trace as a report. Exception pointers are unpacked by rethrowing
 * them, after which they take the same path as a plain exception.
 */
#include "zq_logger_kit/src/abs_logger.h"

#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace zq_logger_kit {

namespace {
QString demangledName(const std::type_info& type) {
    int status = 0;
    // Given no buffer, the call allocates one with malloc, hence the free below; on failure the
    // raw type name is used.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString out = QString::fromUtf8(status == 0 && text ? text : type.name());
    std::free(text);
    return out;
}
}  // namespace

RecordedError RecordedError::from(const std::exception& error) {
    // typeid on a polymorphic reference gives the thrown type, not std::exception.
    return {QString::fromUtf8(error.what()), demangledName(typeid(error))};
}

RecordedError RecordedError::from(const std::exception_ptr& error) {
    // Rethrowing a null pointer is not allowed, so it is answered first.
    if (!error) return {QStringLiteral("null"), QStringLiteral("Null")};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return from(e);
    } catch (...) {
        return {QStringLiteral("unknown"), QStringLiteral("unknown")};
    }
}

QString errorReportText(const RecordedError& error, const LogAttributes& attributes, const QString& message,
                        const std::optional<QString>& stackTrace) {
    QStringList lines;
    lines << QStringLiteral("---------- Error Report ----------");
    lines << QStringLiteral("Message : ") + message;
    lines << QStringLiteral("Error   : ") + error.text;
    lines << QStringLiteral("Type    : ") + error.typeName;
    if (!attributes.isEmpty()) {
        lines << QStringLiteral("Attrs   :");
        for (const auto& [key, value] : attributes)
            lines << QStringLiteral("          ") + key + " = " + value;
    }
    if (stackTrace) {
        // Trimmed first, so a final newline doesn't count as a frame. Of 13 frames, 10 are listed
        // and "... 3 more" follows.
        const QStringList frames = stackTrace->trimmed().split('\n');
        lines << QStringLiteral("Stack   :");
        lines << QStringList(frames.mid(0, 10)).join('\n');
        if (frames.size() > 10) lines << QStringLiteral("          ... %1 more").arg(frames.size() - 10);
    }
    lines << QStringLiteral("----------------------------------");
    return lines.join('\n');
}

}  // namespace zq_logger_kit
