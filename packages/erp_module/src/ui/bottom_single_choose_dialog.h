#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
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

// The rows of a choice sheet, one per entry; a row's tap hands its entry to the callback, then the
// sheet closes as its kind does.
class BottomDialogChoiceList : public QWidget {
    Q_OBJECT
public:
    const std::vector<zu_devora_zar::SingleGestureDetector*>& rows() const { return rows_; }

protected:
    BottomDialogChoiceList(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice,
                           QWidget* parent);
    const std::vector<BottomDialogTemp>& entries() const { return entries_; }
    // A row showing `content`, read as `name`.
    zu_devora_zar::SingleGestureDetector* addRow(QWidget* content, const QString& name,
                                                 std::function<void()> onTap);
    // Calls back with the entry, then closes the sheet unless the callback already took it away.
    void choose(std::size_t entry);
    virtual void closeSheet() = 0;

private:
    std::vector<BottomDialogTemp> entries_;
    BottomDialogChoice onChoice_;
    std::vector<zu_devora_zar::SingleGestureDetector*> rows_;
};

// A white sheet of one row per entry (its text centred, on one line) and "Cancel" under a grey
// band. A row calls onChoice with its entry and closes the sheet; "Cancel" only closes it.
class BottomSingleChooseDialog : public BottomDialogChoiceList {
    Q_OBJECT
public:
    BottomSingleChooseDialog(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice,
                             QWidget* parent = nullptr);

    // Along the bottom of the current window, through the application's navigator.
    static void show(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice);

protected:
    void closeSheet() override;
};

// A titled sheet as high as its rows: each row the entry's text on one line with an empty box at
// the right; a row calls onChoice with its entry, then closes the top route.
class SingleChooseWithVariableHeightDialog : public BottomDialogChoiceList {
    Q_OBJECT
public:
    SingleChooseWithVariableHeightDialog(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice,
                                         QWidget* parent = nullptr);

    static void show(QString title, std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice);

protected:
    void closeSheet() override;
};

}  // namespace erp_module
