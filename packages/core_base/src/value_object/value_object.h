#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/base/type_text.h"

#include <QString>

namespace core_module {

// A validated input: value() holds the validation failure or the accepted value.
template <class Failure, class T>
class ValueObject {
public:
    virtual ~ValueObject() = default;
    virtual Either<Failure, T> value() const = 0;

    bool isValid() const { return value().isRight(); }

    // "Value(Right(x))" or "Value(Left(failure))".
    QString toString() const {
        const auto v = value();
        const QString side = v.isRight() ? QStringLiteral("Right(") + toText(v.right()) + QLatin1Char(')')
                                         : QStringLiteral("Left(") + toText(v.left()) + QLatin1Char(')');
        return QStringLiteral("Value(") + side + QLatin1Char(')');
    }
};

}  // namespace core_module
