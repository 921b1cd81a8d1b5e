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

// The shared search box. Reports the trimmed text 500 ms after the last change, only when it
// differs from the last report and never once the bar is gone; a submit (Enter) is reported at
// once with the text as typed, and a code read by the camera scanner (its scan button) at once.
class PavuSearchBar : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        field,    // a white field on the page's background, 16 across and 10 down (the ERP screens)
        compact,  // a white rounded box with a small icon, 8 all round (drop menus, the cashier)
    };

    struct Params {
        std::optional<QString> hintText;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSearch;
        std::function<void(const QString&)> onScan;
        QWidget* trailing = nullptr;  // to the right of the field, 8 apart
        bool showScanButton = false;
        std::optional<QMargins> padding;    // default: 16 across, 10 down (field), 8 all round (compact)
        DebounceTable* debounce = nullptr;  // default: the application's shared table
        Look look = Look::field;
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildField();
    void buildCompactRow();
    QWidget* clearButtonView(bool fixedSize);
    void inputChanged();
    void inputOnChangedDebounce();
    void clearText();
    QCoro::Task<> startScan();

    Params params_;
    DebounceTable* table_;
    QLineEdit* ctl_ = nullptr;
    QWidget* clear_ = nullptr;
    QWidget* scan_ = nullptr;
    bool hasText_ = false;
    QString lastText_;
};

}  // namespace core_module
