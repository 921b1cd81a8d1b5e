/*
 * Builds the bar with an empty row and hands that row back through the reference parameter; the
 * bar has no parent until the caller places it.
 */
#include "pos_module/src/ui/foot_bar.h"

#include <QHBoxLayout>
#include <QString>
#include <QWidget>

namespace pos_module {

QWidget* footBar(const QString& name, QHBoxLayout*& row) {
    auto* bar = new QWidget;
    bar->setObjectName(name);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(name));
    row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    return bar;
}

}  // namespace pos_module
