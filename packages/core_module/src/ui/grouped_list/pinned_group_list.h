#pragma once

#include <QScrollArea>

#include <vector>

namespace core_module {

// A scrolling list of groups, each a header over a body. The header of the group at the top edge
// stays pinned there while its body scrolls beneath it, until the next group's header pushes it
// away. Headers and bodies keep their size hints' heights and the list's width.
class PinnedGroupList : public QScrollArea {
    Q_OBJECT
public:
    explicit PinnedGroupList(QWidget* parent = nullptr);

    // Appends a group; the list takes both widgets. Returns the group's index.
    int addGroup(QWidget* header, QWidget* body);
    void clear();
    int groupCount() const { return static_cast<int>(groups_.size()); }
    QWidget* header(int group) const { return groups_.at(group).header; }
    QWidget* body(int group) const { return groups_.at(group).body; }
    // Where group starts in the content (its header's unpinned place).
    int groupTop(int group) const { return groups_.at(group).top; }

    // Lays the groups out again, after a body changed its height.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group {
        QWidget* header;
        QWidget* body;
        int top = 0;
        int bottom = 0;
    };

    void placeHeaders();

    QWidget* content_;
    std::vector<Group> groups_;
};

}  // namespace core_module
