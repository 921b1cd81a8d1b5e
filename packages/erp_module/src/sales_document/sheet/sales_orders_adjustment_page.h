#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class BottomSheetBox2;
class PrimaryTextField;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

// The sheet in which the adjustment of a sale document is typed. Save hands the text on as typed
// and closes; closing hands nothing on. It never touches the document itself.
class SalesOrdersAdjustmentPage : public QWidget {
    Q_OBJECT
public:
    SalesOrdersAdjustmentPage(QString adjustment, std::function<void(const QString&)> onSave,
                              QWidget* parent = nullptr);

    // The page in its frame: close at the start, "Adjustment", "Save" at the end.
    static core_module::BottomSheetBox2* buildSheet(SalesOrdersAdjustmentPage* page);

    core_module::PrimaryTextField* field() const { return field_; }
    core_module::TWElevatedButton* saveButton() const { return save_; }
    void save();

private:
    std::function<void(const QString&)> onSave_;
    core_module::PrimaryTextField* field_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
};

// Over the current page through the application's navigator; does not wait for the sheet.
void showAdjustmentPage(QString adjustment, std::function<void(const QString&)> onSave);

}  // namespace erp_module
