#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace erp_module {

// An information card: "Tip" with a close mark, the warning icon beside the headline, the
// description and a dotted point per entry, and "Got it", which closes it.
class PavuMessageDialog : public QWidget {
    Q_OBJECT
public:
    PavuMessageDialog(QString headline, QString description, QStringList points, QWidget* parent = nullptr);

    // Through the application's navigator; nothing without one.
    static void show(QString headline, QString description, QStringList points);

    QWidget* gotItButton() const { return gotIt_; }
    // The texts of the column beside the icon, in order.
    QStringList texts() const { return texts_; }

private:
    QWidget* gotIt_;
    QStringList texts_;
};

}  // namespace erp_module
