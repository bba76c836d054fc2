/*
 * Builds the whole dialog in its constructor: both paths are fetched first, then shown in
 * read-only fields below the icon and version text. The strings are kept as members, so the
 * accessors answer without reading the widgets.
 */
#include "shell/CAboutD.h"

#include "platform/ProgramFolder.h"
#include "shell/FieldDialogLayout.h"
#include "shell/PasswordFile.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace korvex {

namespace {

// Falls back on the style's computer icon when the application has no window icon, because a null
// icon would give an empty pixmap and leave the label blank.
QIcon ProgramIcon(const QWidget& dialog)
{
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? dialog.style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

}  // namespace

CAboutD::CAboutD(QWidget* parent)
    : QDialog(parent),
      installedPath_(GetProgramFile().string()),
      passwordFilePath_(GetPasswordFilePath(GetProgramFolder()).string())
{
    setWindowTitle(QStringLiteral("About Korvex"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ProgramIcon(*this).pixmap(48, 48));
    auto* version = new QLabel(QStringLiteral("Korvex Version 3.2"), this);
    version->setObjectName(QStringLiteral("version"));
    auto* maker = new QLabel(QStringLiteral("Shift-roster planner, made by the Korvex developers"), this);
    maker->setObjectName(QStringLiteral("maker"));

    // The inner layouts are created without a parent; adding them to an outer layout hands over
    // their ownership, and the last one is installed on the dialog itself.
    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(maker);
    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    // The stretch factor gives spare width to the text column, so the icon stays at the left
    // beside it.
    heading->addLayout(texts, 1);

    installedField_ = ReadOnlyField(installedPath_, "installedAt", this);
    passwordField_ = ReadOnlyField(passwordFilePath_, "passwordFile", this);
    auto* paths = new QFormLayout;
    paths->addRow(QStringLiteral("Installed at:"), installedField_);
    paths->addRow(QStringLiteral("Password File:"), passwordField_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(paths);
    layout->addWidget(buttons);
}

}  // namespace korvex
