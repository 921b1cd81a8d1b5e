#pragma once

#include "zq_extensions_kit/src/function_ext.h"

#include <QColor>
#include <QList>
#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;
class QPropertyAnimation;

namespace data_module {
struct OnboardingProgressEntity;
}

namespace pos_module {

class AnimatedTitleContentView;
class OnboardingSubProcessView;

// The retail flow in the assistant's panel: its name, "Skip", one bar segment per process, the
// current sub-process (a tap unfolds all of them) and the assistant's messages.
class OnboardingStepsPage : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kExpandMs = 250;
    static constexpr int kScrollMs = 500;

    struct Params {
        // The typing clock of the messages; none: Qt timers.
        zq_extensions_kit::DebounceTimerFactory timers;
        // "Skip" with the retail flow's process id.
        std::function<void(std::optional<int64_t>)> onSkip;
    };

    explicit OnboardingStepsPage(Params params = {}, QWidget* parent = nullptr);
    ~OnboardingStepsPage() override;

    // Built again from the panel's state.
    void setData(std::shared_ptr<const data_module::OnboardingProgressEntity> tree, bool allCompleted);

    QString processName() const;
    QWidget* skipLink() const { return skip_; }
    // One colour per segment of the bar, in process order.
    QList<QColor> segmentColors() const;
    QStringList segmentToolTips() const;
    OnboardingSubProcessView* currentSubProcess() const { return current_; }
    std::vector<OnboardingSubProcessView*> expandedRows() const;
    bool isExpanded() const { return expanded_; }
    bool hasScroll() const { return hasScroll_; }
    QVariantAnimation* expandAnimation() const { return expand_; }
    QPropertyAnimation* scrollAnimation() const { return scroll_; }
    AnimatedTitleContentView* scenes() const { return scenes_; }

    // After the current frame, unless hasScroll, scrolls to the end over 500 ms.
    void scrollToBottom();

private:
    void rebuildSegments();
    void rebuildSubProcesses();
    void toggleExpanded();
    void applyExpansion(qreal value);

    std::function<void(std::optional<int64_t>)> onSkip_;
    std::shared_ptr<const data_module::OnboardingProgressEntity> tree_;
    bool allCompleted_ = false;
    bool expanded_ = false;
    bool hasScroll_ = false;
    QLabel* name_ = nullptr;
    QWidget* skip_ = nullptr;
    QWidget* segments_ = nullptr;
    QVBoxLayout* currentHolder_ = nullptr;
    OnboardingSubProcessView* current_ = nullptr;
    QWidget* expandList_ = nullptr;
    QVBoxLayout* expandColumn_ = nullptr;
    QVariantAnimation* expand_ = nullptr;
    QPropertyAnimation* scroll_ = nullptr;
    AnimatedTitleContentView* scenes_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
