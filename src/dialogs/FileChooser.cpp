#include "dialogs/FileChooser.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvex {

QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.title, request.current, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

FileNameRow MakeFileNameRow(const QString& text, QWidget* parent)
{
    FileNameRow row;
    row.row = new QWidget(parent);
    row.edit = new QLineEdit(text, row.row);
    row.edit->setObjectName(QStringLiteral("fileName"));
    row.edit->setMinimumWidth(320);
    row.browse = new QPushButton(QObject::tr("Browse..."), row.row);
    row.browse->setObjectName(QStringLiteral("browse"));
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row.edit);
    layout->addWidget(row.browse);
    // A label's mnemonic reaches the field.
    row.row->setFocusProxy(row.edit);
    return row;
}

}  // namespace korvex
