#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace core_module {

class DebounceTable;

// The shared search box. Reports the trimmed text 500 ms after the last change, only when it
// differs from the last report and never once the bar is gone; a submit (Enter) is reported at
// once with the text as typed.
class PavuSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> hintText;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSearch;
        DebounceTable* debounce = nullptr;  // default: the application's shared table
    };

    explicit PavuSearchBar(Params params, QWidget* parent = nullptr);
    ~PavuSearchBar() override;

    QLineEdit* textBox() const { return ctl_; }
    // The clear button while the bar holds text, else null.
    QWidget* clearButton() const { return hasText_ ? clear_ : nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void inputChanged();
    void inputOnChangedDebounce();
    void clearText();

    Params params_;
    DebounceTable* table_;
    QLineEdit* ctl_;
    QWidget* clear_;
    bool hasText_ = false;
    QString lastText_;
};

}  // namespace core_module
