#pragma once

// The frame a document's detail page is built in: the app bar with its edit icon and more menu,
// the body's stack (loading, a failure, the document) and the bar of buttons below. Each page says
// what goes in; the frame builds the controls and replaces them, so the pages differ only in their
// document and their actions.

#include "erp_module/src/ui/document_page/document_page_parts.h"

#include <QString>

#include <functional>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace core_module {
class CustomPopup;
class PavuAppBar;
}  // namespace core_module

namespace erp_module {

// What stays the same on one document's page.
struct DocumentPageLook {
    QString title;
    QString editIcon = QStringLiteral("images/ic_eidt.svg");
    DocumentBarLook bar;
    int appBarEnd = 0;  // room after the app bar's last icon
    QString menuName;   // the more menu's column, for tests
};

// One button of the bottom bar, named by its text.
struct DocumentBarButton {
    QString text;
    bool outlined = false;
    std::function<void()> run;
    QString objectName;  // empty: the frame's own
};

class DocumentPageFrame {
public:
    // Builds into `page`: the app bar, and below it the stack on its loading indicator; with
    // `retry`, a failed view whose button runs it.
    DocumentPageFrame(QWidget* page, DocumentPageLook look, std::function<void()> retry = {});

    // The app bar made again: the edit icon with `onEdit` set, the more menu with `menu` set (its
    // items asked for at each opening).
    void setAppBar(std::function<void()> onEdit, std::function<std::vector<DocumentMenuItem>()> menu);
    // The bottom bar made again below the stack, holding `buttons` (it may be empty).
    void setBottomBar(const std::vector<DocumentBarButton>& buttons);
    void removeBottomBar();
    void showBottomBar(bool shown);

    void showLoading();
    // The retry, when the page has one.
    void showFailed();
    // The failure's message in place of the document.
    void showMessage(const QString& text);
    // Nothing at all: there is nothing to say why.
    void showBlank();
    // The document last set, when there is one.
    void showContent();
    bool hasContent() const { return content_ != nullptr; }
    // `content` in place of the document shown before, and shown.
    void setContent(QWidget* content);
    // `content` scrolled in place of the one before, at the place the one before was scrolled to.
    void setScrolledContent(QWidget* content, const QString& scrollName);

    // Null when not shown.
    QWidget* editAction() const { return edit_; }
    core_module::CustomPopup* menu() const { return menu_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QWidget* body() const;
    QWidget* loadingView() const;
    // The retry (its widget) or the message.
    QWidget* failureView() const;
    // The document (inside its scroll, for a scrolled one).
    QWidget* content() const;
    // The bottom bar's button named `text`; null when not there.
    QWidget* barButton(const QString& text) const;
    const std::vector<QWidget*>& barButtons() const { return barButtons_; }

private:
    void swapContent(QWidget* content);

    DocumentPageLook look_;
    QVBoxLayout* column_ = nullptr;
    core_module::PavuAppBar* appBar_ = nullptr;
    QWidget* edit_ = nullptr;  // both belong to the app bar, made again with it
    core_module::CustomPopup* menu_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;  // the retry centred
    QWidget* retry_ = nullptr;
    QWidget* message_ = nullptr;
    QWidget* blank_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;  // the content's, when scrolled
    QWidget* bottomBar_ = nullptr;
    std::vector<QWidget*> barButtons_;
};

}  // namespace erp_module
