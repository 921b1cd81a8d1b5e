#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class TextView;
}

namespace pos_module {

// One confirmed serial number in the selector's right-hand list, with a trash icon that removes
// it. A number the store does not have is written in red and followed by "Does not exist".
class SerialCell : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString serialNo;
        bool exists = true;
    };

    SerialCell(Entry entry, std::function<void()> onDelete, QWidget* parent = nullptr);

    const QString& serialNo() const { return entry_.serialNo; }
    bool exists() const { return entry_.exists; }
    QWidget* deleteButton() const { return delete_; }
    core_module::TextView* number() const { return number_; }
    // Null for a number that exists.
    core_module::TextView* missingNote() const { return missing_; }

private:
    Entry entry_;
    QWidget* delete_ = nullptr;
    core_module::TextView* number_ = nullptr;
    core_module::TextView* missing_ = nullptr;
};

}  // namespace pos_module
