#pragma once

#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace pos_module {

// The cards of a grouped list of days (`datetime`, `value`, `orders` per group). A next page grows
// the groups already shown in place, so that the scroll position stays.
template <class Card>
class GroupedCards {
public:
    // The cards of each group, in list order.
    const std::vector<std::vector<Card*>>& cards() const { return cards_; }

    void clear(core_module::PinnedGroupList* list) {
        list->clear();
        cards_.clear();
        bodies_.clear();
    }

    // `headerOf(day, value)` makes a new group's header; `cardOf(order)` a card. Fewer groups than
    // shown start the list again.
    template <class Group, class HeaderOf, class CardOf>
    void show(core_module::PinnedGroupList* list, const std::vector<Group>& groups, HeaderOf headerOf,
              CardOf cardOf) {
        if (groups.size() < cards_.size()) clear(list);
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& group = groups[g];
            const QString day = QString::fromStdString(group.datetime);
            const QString value = QString::fromStdString(group.value);
            if (g == cards_.size()) {
                addGroup(list, headerOf(day, value));
            } else {
                static_cast<core_module::DateGroupHeader*>(list->header(int(g)))->setGroup(day, value);
            }
            auto& cards = cards_[g];
            for (size_t o = cards.size(); o < group.orders.size(); ++o) {
                Card* card = cardOf(group.orders[o]);
                bodies_[g]->addWidget(card);
                cards.push_back(card);
            }
        }
        list->relayout();
    }

private:
    void addGroup(core_module::PinnedGroupList* list, QWidget* header) {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 8);
        column->setSpacing(1);
        list->addGroup(header, body);
        cards_.emplace_back();
        bodies_.push_back(column);
    }

    std::vector<std::vector<Card*>> cards_;
    std::vector<QVBoxLayout*> bodies_;
};

}  // namespace pos_module
