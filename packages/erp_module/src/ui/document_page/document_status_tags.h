#pragma once

// The status tags of a document's list card and detail header: each a text in its colour, two of
// them side by side with a thin divider between.

#include <QColor>
#include <QString>

class QWidget;

namespace erp_module {

struct DocumentStatusTag {
    QString text;
    QColor color;
    bool operator==(const DocumentStatusTag&) const = default;
};

// The tags' colours.
QColor documentTagGreen();
QColor documentTagOrange();
QColor documentTagRed();
QColor documentTagGrey();

// Lays out `first`, a divider `dividerHeight` high and `second` on `row`, 8 apart, from the left.
void layOutDocumentStatusTags(QWidget* row, QWidget* first, QWidget* second, int dividerHeight);

}  // namespace erp_module
