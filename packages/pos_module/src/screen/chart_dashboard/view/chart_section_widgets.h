#pragma once

#include <QMargins>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class CustomPopup;
class PavuCard;
}  // namespace core_module

namespace pos_module {

// The heading of a chart dashboard card: its icon on a small grey square, then the bold title.
class ChartTitleSection : public QWidget {
    Q_OBJECT
public:
    ChartTitleSection(QString iconPath, QString title, QWidget* parent = nullptr);
    const QString& iconPath() const { return iconPath_; }
    const QString& title() const { return title_; }

private:
    QString iconPath_;
    QString title_;
};

// The white "+ label" box that opens a field chooser.
class ChartAddFieldButton : public QWidget {
    Q_OBJECT
public:
    explicit ChartAddFieldButton(QString label, QWidget* parent = nullptr);
    const QString& label() const { return label_; }

private:
    QString label_;
};

// One option of a field chooser: a value (an enumeration's number) and its label.
struct ChartFilterData {
    int value = 0;
    QString label;
};

// The chooser's checklist. It works on its own copy of the chosen values: every tap on an option
// toggles it there and hands a new copy to `onChanged` at once; the caller's list is never touched.
class ChartFilterDialog : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        std::vector<int> chosen;
        std::vector<ChartFilterData> options;
        std::function<void(std::vector<int>)> onChanged;
    };
    explicit ChartFilterDialog(Params params, QWidget* parent = nullptr);

    // A tap on the option row at `index` (through the row's tap guard); true when accepted.
    bool tapOption(int index);
    const std::vector<int>& selectedData() const { return selected_; }
    bool isChecked(int index) const;

private:
    void toggle(int index);
    void refreshRows();

    Params params_;
    std::vector<int> selected_;
    std::vector<QWidget*> rows_;
};

// The add-field button as the anchor of a popup holding a ChartFilterDialog. On a change the popup
// closes first, then `onChanged` runs with the new list.
class ChartFieldChooser : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString buttonLabel;
        QString title;
        std::vector<ChartFilterData> options;
        std::vector<int> chosen;
        std::function<void(std::vector<int>)> onChanged;
    };
    explicit ChartFieldChooser(Params params, QWidget* parent = nullptr);

    // The chosen values the next opening starts from.
    void setChosen(std::vector<int> chosen) { params_.chosen = std::move(chosen); }
    const std::vector<int>& chosen() const { return params_.chosen; }
    core_module::CustomPopup* popup() const { return popup_; }
    // The open dialog, null while closed.
    ChartFilterDialog* dialog() const;

private:
    Params params_;
    core_module::CustomPopup* popup_ = nullptr;
};

// An AI text shown as markdown. The view is kept while the text grows: a longer text that starts
// with the shown one lays out only its new blocks and the open last block again. Blocks up to the
// last blank line are settled (rendered once, never again) unless a fence, list or indented line
// may still join them to what follows; any other text renders whole.
class ChartMarkdownView : public QTextEdit {
    Q_OBJECT
public:
    explicit ChartMarkdownView(QWidget* parent = nullptr);
    void setMarkdownText(const QString& text);
    const QString& markdownText() const { return text_; }
    // Room around the text inside the view: a press there still reaches the view.
    void setTextMargins(const QMargins& margins);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Appends the markdown's blocks after the document's; answers where they start (-1 for no
    // block), none when they open with a list item (which may join the list before).
    std::optional<int> appendMarkdown(const QString& markdown);
    void removeTail();

    QString text_;
    qsizetype settledEnd_ = 0;  // text_ before it is rendered as settled blocks
    int tailPosition_ = -1;     // the document position of the open blocks, -1 without any
};

// The rounded box of the chart dashboard's buttons: white, a thin grey border, 40 high.
QWidget* chartOutlinedBox(QWidget* content, QWidget* parent = nullptr);

}  // namespace pos_module
