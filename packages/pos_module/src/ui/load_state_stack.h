#pragma once

#include <QWidget>

class QStackedLayout;

namespace core_module {
class LoadingIndicator;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

// A body that shows one face at a time: the loading indicator, the empty page (`emptyTop` below its
// top) or its content.
class LoadStateStack : public QWidget {
public:
    LoadStateStack(QWidget* content, int emptyTop, QWidget* parent = nullptr);

    // The loading view while loading, else the empty page when there is nothing to show, else the content.
    void show(bool loading, bool empty);

    core_module::LoadingIndicator* loadingIndicator() const { return loading_; }
    QWidget* loadingView() const { return loadingBox_; }
    QWidget* emptyView() const { return empty_; }
    QWidget* content() const { return content_; }
    QWidget* shown() const;

private:
    QStackedLayout* stack_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    QWidget* loadingBox_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* content_ = nullptr;
};

// A desktop list's body: its table at the top of the content.
class TableStateArea : public LoadStateStack {
public:
    explicit TableStateArea(core_module::TableViewPro* table, QWidget* parent = nullptr);

    core_module::TableViewPro* table() const { return table_; }

private:
    core_module::TableViewPro* table_;
};

}  // namespace pos_module
