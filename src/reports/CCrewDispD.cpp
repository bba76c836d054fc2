/*
 * Builds the dialog of a crewing report: the base class takes the text and streams it into a text
 * view, and three buttons below act on that view.
 */
#include "reports/CCrewDispD.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace korvex {

CCrewDispD::CCrewDispD(const std::string& title, std::string rtf, QWidget* parent) : CReportDialogBase(parent)
{
    setWindowTitle(QString::fromStdString(title));
    view_ = new QTextEdit(this);
    view_->setObjectName(QStringLiteral("report"));
    SetReportText(std::move(rtf));
    // SetReportText has to run first, as this call is given the view but no text.
    StreamReportText(*view_);

    auto* ok = new QPushButton(tr("OK"), this);
    auto* print = new QPushButton(tr("&Print"), this);
    auto* save = new QPushButton(tr("&Save..."), this);
    ok->setObjectName(QStringLiteral("ok"));
    print->setObjectName(QStringLiteral("print"));
    save->setObjectName(QStringLiteral("save"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Both lambdas read view_ through this; the dialog is the context object, so the connections
    // end with it.
    connect(print, &QPushButton::clicked, this, [this] { PrintReport(*view_); });
    connect(save, &QPushButton::clicked, this, [this] { SaveReport(*view_); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the view the height gained when the window grows.
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(760, 420);
}

}  // namespace korvex
