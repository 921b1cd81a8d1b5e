#pragma once

#include <QObject>
#include <QString>

namespace core_module {

// The text of a field, held apart from the field so that its owner can read and set it and
// outlive the field. Notifies on every change.
class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), text_(std::move(text)) {}

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void changed();

private:
    QString text_;
};

}  // namespace core_module
