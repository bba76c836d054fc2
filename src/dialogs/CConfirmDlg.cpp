#include "dialogs/CConfirmDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

CConfirmDlg::CConfirmDlg(const std::string& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Confirm Replacement"));
    auto* message = new QLabel(QString::fromStdString(text), this);
    message->setObjectName(QStringLiteral("message"));
    auto* buttons = new QDialogButtonBox(this);
    const auto add = [&](const QString& label, const char* name, ReplacementAnswer answer) {
        QPushButton* button = buttons->addButton(label, QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, answer] { Finish(answer); });
        return button;
    };
    add(tr("&Yes"), "yes", ReplacementAnswer::Yes)->setDefault(true);
    add(tr("Cancel"), "cancel", ReplacementAnswer::Cancel);
    add(tr("&Skip"), "skip", ReplacementAnswer::Skip);
    add(tr("Yes to &All"), "yesToAll", ReplacementAnswer::YesToAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(new QLabel(tr("Apply anyway?"), this));
    layout->addWidget(buttons);
}

void CConfirmDlg::Finish(ReplacementAnswer answer)
{
    answer_ = answer;
    if (answer == ReplacementAnswer::Cancel)
        reject();
    else
        accept();
}

}  // namespace korvex
