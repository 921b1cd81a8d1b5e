#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {

class PavuFilePickerController;

namespace detail {
// An icon that acts as a button (its accessible name is its text).
class PickerIconButton : public QAbstractButton {
    Q_OBJECT
public:
    PickerIconButton(QString asset, QSize size, QString accessibleName,
                     std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_;
    QSize size_;
    std::optional<QColor> color_;
};

// A text that reports a tap (the document row's name).
class TapLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Children of fixed size left to right, wrapped at the width.
class WrapBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void relayout();
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool move) const;
};
}  // namespace detail

// The add tile: 80 by 80, light border, a plus picture; a tap picks files.
class PickerFileItem : public QAbstractButton {
    Q_OBJECT
public:
    explicit PickerFileItem(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {80, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One picture tile (98 by 98): the picture, its delete mark, and the retry cover or the spinner.
class PickerImageItem : public QWidget {
    Q_OBJECT
public:
    enum class State { done, failed, uploading };
    PickerImageItem(PavuFile file, State state, QWidget* parent = nullptr);

    const PavuFile& file() const { return file_; }
    State state() const { return state_; }

Q_SIGNALS:
    void tapped();
    void deleteRequested();
    void retryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PavuFile file_;
    State state_;
    QWidget* picture_;
};

// The documents of the controller, one row each; rebuilt on every change.
class PickerFileView : public QWidget {
    Q_OBJECT
public:
    explicit PickerFileView(PavuFilePickerController* controller, QWidget* parent = nullptr);
    void rebuild();

    // The online document viewer ("embedded" and "url" are added as query parameters).
    static void setDocumentViewerUrl(const QString& url);
    static QString documentViewerUrl();
    // What a tap on a document does: nothing while uploading or without address, the "not
    // supported" toast for a known type that is not PDF, else the viewer in the in-app web page.
    static void openDocument(PavuFilePickerController* controller, const PavuFile& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<PavuFilePickerController> controller_;
};

// The field of an attachment or photo controller: optional title (with a red "*" when required),
// picture tiles with the add tile while fewer than maxCount files are held, then the documents.
class PavuFilePicker : public QWidget {
    Q_OBJECT
public:
    PavuFilePicker(bool showTitle, bool isRequired, std::shared_ptr<PavuFilePickerController> controller,
                   std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);
    ~PavuFilePicker() override;

    const std::shared_ptr<PavuFilePickerController>& controller() const { return controller_; }
    void setController(std::shared_ptr<PavuFilePickerController> controller);
    void rebuild();

    QLabel* titleLabel() const { return titleLabel_; }
    detail::WrapBox* tiles() const { return tiles_; }
    PickerFileView* fileView() const { return fileView_; }

private:
    void connectController();

    std::shared_ptr<PavuFilePickerController> controller_;
    QLabel* titleLabel_ = nullptr;
    detail::WrapBox* tiles_;
    PickerFileView* fileView_;
    QMetaObject::Connection changed_;
};

}  // namespace core_module
