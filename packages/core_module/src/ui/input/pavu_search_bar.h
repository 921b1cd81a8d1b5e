#pragma once

#include "core_module/src/design/dimens.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace core_module {

class DebounceTable;
class TextEditingController;

// The shared search box. Reports the trimmed text once it has rested for the debounce delay (500 ms),
// only when it differs from the last report and never once the bar is gone; a submit (Enter) is
// reported at once with the text as typed, and a code read by the camera scanner (its scan button)
// at once. Its text lives in a text controller, the caller's or its own.
class PavuSearchBar : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        field,    // a white field on the page's background, 16 across and 10 down (the ERP screens)
        compact,  // a white rounded box with a small icon, 8 all round (drop menus, the cashier)
        panel,    // a bordered field with the search, sort-and-filter, scan and filter buttons beside
                  // it, each hidden on request (the POS list pages)
    };

    using TextCallback = std::function<void(const QString&)>;

    struct Params {
        std::optional<QString> hintText;
        std::optional<TextStyle> hintStyle;  // panel; default: body style in grey 0xFF98A2B3
        std::optional<TextStyle> textStyle;  // panel; default: body style
        TextCallback onChanged;
        TextCallback onSearch;
        TextCallback onScan;
        std::function<void()> onScanTap;     // replaces the camera scanner when set
        std::optional<bool> fillScanResult;  // default: the scanned code is written but in the panel
        QWidget* trailing = nullptr;         // to the right of the field, 8 apart
        std::optional<bool> showScanButton;  // default: in the panel only
        int spacing = 6;                     // panel: between the field and the buttons
        QMargins margin;                     // panel: around it all, added to the padding
        std::optional<QMargins> padding;  // default: 16 across, 10 down (field), 8 all round (compact), none
        std::optional<QMargins> contentPadding;  // panel: inside the field; default 12, 0, 8, 0
        std::optional<qreal> borderRadius;       // panel; default: the shared radius
        bool hideSearchButton = false;           // panel
        std::optional<QString> searchText;       // default: "Search" in the user's language
        bool hideSortFilterButton = false;       // panel
        std::function<void()> onSortFilter;
        bool hideFilterButton = false;  // panel
        std::function<void()> onFilter;
        TextEditingController* controller = nullptr;  // the caller's; never freed by the bar
        std::function<void()> onEditingComplete;
        std::function<void()> onTapOutside;
        int debounceMilliseconds = 500;
        std::optional<int> maxLength;
        DebounceTable* debounce = nullptr;  // default: the application's shared table
        Look look = Look::field;
    };

    explicit PavuSearchBar(Params params, QWidget* parent = nullptr);
    // The head of the narrow POS list pages: the panel's field alone, between 12 and 8 of margin,
    // each change and submit reported to `onText`; named after its hint.
    static PavuSearchBar* listHead(const QString& hint, TextCallback onText, QWidget* parent = nullptr);
    ~PavuSearchBar() override;

    TextEditingController* controller() const;
    QLineEdit* textBox() const { return ctl_; }
    // Shows the text as the last one reported, so that it is never reported.
    void setTextQuietly(const QString& text);
    bool showClear() const { return hasText_; }
    // The clear button while the field holds text, else null.
    QWidget* clearButton() const;
    // The scan button while shown (in the field look only while the field is empty), else null.
    QWidget* scanButton() const;
    // Null when hidden.
    QWidget* searchButton() const { return searchButton_; }
    QWidget* sortFilterButton() const { return sortFilterButton_; }
    QWidget* filterButton() const { return filterButton_; }

    // What the scan button does: the caller's action, or the camera scanner.
    void scan();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildField();
    void buildCompactRow();
    void buildPanelRow();
    QWidget* panelField(qreal radius);
    QWidget* panelButton(const QString& icon, int side, const QString& name, std::function<void()> onTap);
    QWidget* clearButtonView(bool fixedSize);
    void inputChanged();
    void inputOnChangedDebounce();
    QCoro::Task<> startScan();

    Params params_;
    DebounceTable* table_;
    QPointer<TextEditingController> controller_;
    QMetaObject::Connection listener_;
    QLineEdit* ctl_ = nullptr;
    QWidget* clear_ = nullptr;
    QWidget* scan_ = nullptr;
    QWidget* searchButton_ = nullptr;
    QWidget* sortFilterButton_ = nullptr;
    QWidget* filterButton_ = nullptr;
    bool hasText_ = false;
    QString lastText_;
};

}  // namespace core_module
