#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// One entry of the visit feature's choice sheets.
struct BottomDialogTemp {
    QString text;
    bool selected = false;
    int64_t code = 0;

    bool operator==(const BottomDialogTemp&) const = default;
};

using BottomDialogChoice = std::function<void(const BottomDialogTemp&)>;

// A white sheet of one row per entry (its text centred, on one line) and "Cancel" under a grey
// band. A row calls onChoice with its entry and closes the sheet; "Cancel" only closes it.
class BottomSingleChooseDialog : public QWidget {
    Q_OBJECT
public:
    BottomSingleChooseDialog(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice,
                             QWidget* parent = nullptr);

    // Along the bottom of the current window, through the application's navigator.
    static void show(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice);

    // The entries' rows, then "Cancel".
    const std::vector<zu_devora_zar::SingleGestureDetector*>& rows() const { return rows_; }

private:
    void choose(std::size_t entry);

    std::vector<BottomDialogTemp> entries_;
    BottomDialogChoice onChoice_;
    std::vector<zu_devora_zar::SingleGestureDetector*> rows_;
};

// A titled sheet as high as its rows: each row the entry's text on one line with an empty box at
// the right; a row calls onChoice with its entry, then closes the top route.
class SingleChooseWithVariableHeightDialog : public QWidget {
    Q_OBJECT
public:
    SingleChooseWithVariableHeightDialog(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice,
                                         QWidget* parent = nullptr);

    static void show(QString title, std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice);

    const std::vector<zu_devora_zar::SingleGestureDetector*>& rows() const { return rows_; }

private:
    void choose(std::size_t entry);

    std::vector<BottomDialogTemp> entries_;
    BottomDialogChoice onChoice_;
    std::vector<zu_devora_zar::SingleGestureDetector*> rows_;
};

}  // namespace erp_module
