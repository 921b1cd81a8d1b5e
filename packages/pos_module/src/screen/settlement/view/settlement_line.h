#pragma once

#include "core_module/src/design/dimens.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace pos_module {

// A row of the settlement sections: a label on the left and a value on the right.
QWidget* settlementLine(const QString& label, const QString& value, const core_module::TextStyle& labelStyle,
                        const core_module::TextStyle& valueStyle, const QString& objectName = {});

// The texts a section shows, in the order it builds them; hidden ones left out.
QStringList visibleTexts(const QWidget* section);

// A label followed by ":", as the settlement lines write them.
QString withColon(const QString& label);

}  // namespace pos_module
