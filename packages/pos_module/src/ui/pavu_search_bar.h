#pragma once

#include "core_module/src/design/dimens.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace pos_module {

class TextEditingController;

// The search head of the POS list pages: a field that reports its trimmed text once it has
// rested for the debounce delay (only when it differs from the last report), a clear button,
// and the search, sort-and-filter, scan and filter buttons, each hidden on request.
class PavuSearchBar : public QWidget {
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString&)>;

    struct Params {
        QString hintText;
        std::optional<core_module::TextStyle> hintStyle;  // default: body style in grey 0xFF98A2B3
        std::optional<core_module::TextStyle> textStyle;  // default: body style
        TextCallback onChanged;                           // required
        TextCallback onSearch;
        TextCallback onScanned;
        std::function<void()> onScanTap;  // replaces the camera scanner when set
        bool fillScanResult = false;
        int spacing = 6;
        QMargins margin;
        QMargins padding;
        std::optional<QMargins> contentPadding;
        std::optional<qreal> borderRadius;  // default: the shared radius
        bool hideSearchButton = false;
        std::optional<QString> searchText;  // default: "Search" in the user's language
        bool hideSortFilterButton = false;
        std::function<void()> onSortFilter;
        bool hideScanButton = false;
        bool hideFilterButton = false;
        std::function<void()> onFilter;
        TextEditingController* controller = nullptr;  // the caller's; never freed by the bar
        std::function<void()> onEditingComplete;
        std::function<void()> onTapOutside;
        int debounceMilliseconds = 500;
        std::optional<int> maxLength;
        zq_extensions_kit::DebounceTimerFactory debounceTimers;  // default: Qt timers
    };

    explicit PavuSearchBar(Params params, QWidget* parent = nullptr);
    // The head of the narrow list pages: the text field alone, between 12 and 8 of margin, each
    // change and submit reported to `onText`; named after its hint.
    static PavuSearchBar* listHead(const QString& hint, TextCallback onText, QWidget* parent = nullptr);
    ~PavuSearchBar() override;

    TextEditingController* controller() const;
    QLineEdit* textBox() const { return field_; }
    bool showClear() const { return showClear_; }
    QWidget* clearButton() const { return clear_; }
    // Null when hidden.
    QWidget* searchButton() const { return searchButton_; }
    QWidget* sortFilterButton() const { return sortFilterButton_; }
    QWidget* scanButton() const { return scanButton_; }
    QWidget* filterButton() const { return filterButton_; }

    // What the scan button does: the caller's action, or the camera scanner.
    void scan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildField(QWidget* box);
    QWidget* squareButton(const QString& icon, int side, const QString& name, std::function<void()> onTap);
    void valueChanged();
    void reportChange();
    QCoro::Task<> scanWithCamera();

    Params params_;
    QPointer<TextEditingController> controller_;
    bool ownsController_ = false;
    QMetaObject::Connection listener_;
    std::function<void()> changeDebounce_;
    QLineEdit* field_ = nullptr;
    QWidget* clear_ = nullptr;
    QWidget* searchButton_ = nullptr;
    QWidget* sortFilterButton_ = nullptr;
    QWidget* scanButton_ = nullptr;
    QWidget* filterButton_ = nullptr;
    bool showClear_ = false;
    QString lastText_;
};

}  // namespace pos_module
