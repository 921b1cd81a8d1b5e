#pragma once

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace core_module {
class DebounceTable;
}

namespace erp_module {

// The search field of the ERP screens (not the shared bar of the same name): reports the trimmed
// text 500 ms after the last change when it differs from the last report, a submit at once as
// typed, and a code read by the application's camera scanner.
class PavuSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> hintText;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSearch;
        std::function<void(const QString&)> onScan;
        QWidget* trailing = nullptr;  // to the right of the field, 8 apart
        bool showScanButton = false;
        std::optional<QMargins> padding;                 // default 16 across, 10 down
        core_module::DebounceTable* debounce = nullptr;  // default: the application's shared table
    };

    explicit PavuSearchBar(Params params, QWidget* parent = nullptr);
    ~PavuSearchBar() override;

    QLineEdit* textBox() const { return ctl_; }
    // Shows the text as the last one reported, so that it is never reported.
    void setTextQuietly(const QString& text);
    // The suffix now shown: the clear button while the field holds text, else the scan button
    // when the bar has one, else null.
    QWidget* clearButton() const;
    QWidget* scanButton() const;

private:
    void inputChanged();
    void inputOnChangedDebounce();
    void clearText();
    QCoro::Task<> startScan();

    Params params_;
    core_module::DebounceTable* table_;
    QLineEdit* ctl_;
    QWidget* clear_;
    QWidget* scan_ = nullptr;
    bool hasText_ = false;
    QString lastText_;
};

}  // namespace erp_module
