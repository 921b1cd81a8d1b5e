#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace pos_module {

// One chosen serial number in the selector's right-hand list, with a trash icon that removes it.
class SerialCell : public QWidget {
    Q_OBJECT
public:
    SerialCell(QString serialNo, std::function<void()> onDelete, QWidget* parent = nullptr);

    const QString& serialNo() const { return serialNo_; }
    QWidget* deleteButton() const { return delete_; }

private:
    QString serialNo_;
    QWidget* delete_ = nullptr;
};

}  // namespace pos_module
