#pragma once

#include <QString>
#include <QWidget>

namespace pos_module {

// The empty-list view of the POS pages: a space of `top`, the picture and the text under it, centred.
class EmptyPage : public QWidget {
    Q_OBJECT
public:
    EmptyPage(int top, QString imageName, QString content, QWidget* parent = nullptr);

    int top() const { return top_; }
    const QString& imageName() const { return imageName_; }
    const QString& content() const { return content_; }

private:
    int top_;
    QString imageName_;
    QString content_;
};

}  // namespace pos_module
