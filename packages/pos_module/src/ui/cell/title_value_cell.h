#pragma once

#include <QString>
#include <QWidget>

namespace core_module {
class TextView;
}

namespace pos_module {

// A caption and its value on one line, the value right-aligned in the rest of the width.
class TitleValueCell : public QWidget {
    Q_OBJECT
public:
    TitleValueCell(QString title, QString value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const;
    QString value() const;

private:
    core_module::TextView* title_;
    core_module::TextView* value_;
};

}  // namespace pos_module
