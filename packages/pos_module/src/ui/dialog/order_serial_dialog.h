#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace pos_module {

// The serial numbers of one order line in a small dialog: a 180-high list of 36-high rows under
// its header (five fill it, more scroll); closed by its own close control.
class OrderSerialDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 354;
    static constexpr int kRowHeight = 36;
    static constexpr int kListHeight = 180;

    explicit OrderSerialDialog(std::optional<std::vector<std::string>> serials, QWidget* parent = nullptr);

    // Over the root navigator; returns once it is scheduled.
    static void open(std::optional<std::vector<std::string>> serials);

    QListWidget* list() const { return list_; }
    QWidget* box() const { return box_; }

private:
    QWidget* box_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace pos_module
