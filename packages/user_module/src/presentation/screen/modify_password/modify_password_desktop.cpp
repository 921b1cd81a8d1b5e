/*
 * Puts the bold heading and the change-password form, which works on the caller's bloc, into a
 * frameless scroll area that fills the widget.
 */
#include "user_module/src/presentation/screen/modify_password/modify_password_desktop.h"

#include "user_module/generated/l10n/user_texts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

ModifyPasswordDesktop::ModifyPasswordDesktop(ModifyPasswordBloc& bloc, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the content follow the width of the scroll area instead of staying at its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->setSpacing(16);
    auto* heading = new QLabel(user_module::UserTexts::current().change_password(), content);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    form_ = new ModifyPasswordForm(bloc, ModifyPasswordForm::kFieldWidth, 44, content);
    column->addWidget(form_);
    // Takes up spare height, so the heading and form stay at the top.
    column->addStretch();
    // The scroll area takes ownership of content here. Its layout is already in place, as
    // QScrollArea requires for the widget to show.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

}  // namespace user_module
