#pragma once

#include "data_module/src/entity/onboarding_progress_entity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVariantAnimation;

namespace core_module {
class AssetImage;
}

namespace pos_module {

using OnboardingSubProcess = data_module::OnboardingProgressAllProcessesSubProcesses;

// One sub-process of the retail flow with its status icon; given the whole list it shows the one in
// progress (else the last) with a counter, and can carry the arrow that opens the full list.
class OnboardingSubProcessView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        // Either the list or one sub-process.
        std::optional<std::vector<OnboardingSubProcess>> subProcesses;
        std::optional<OnboardingSubProcess> subProcess;
        QMargins margin;
        std::function<void()> onTap;
        bool showArrow = false;
        // Turns the arrow by a quarter turn as it runs from 0 to 1.
        QVariantAnimation* animation = nullptr;
    };

    explicit OnboardingSubProcessView(Params params, QWidget* parent = nullptr);

    // The status icon's picture name.
    QString iconName() const;
    QColor textColor() const;
    QString name() const;
    // "2/4"; empty without a counter.
    QString counterText() const;
    QWidget* arrow() const { return arrow_; }
    // One tap, as a click; false when the tap guard refused it.
    bool tap();

    // The picture and colour of a status.
    static QString iconNameOf(const std::string& status);
    static QColor colorOf(const std::string& status);

private:
    QWidget* tapArea_ = nullptr;
    core_module::AssetImage* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* counter_ = nullptr;
    QWidget* arrow_ = nullptr;
};

}  // namespace pos_module
