#pragma once

#include <string>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace korvex {

// Lays a small dialog out as its labelled fields above its buttons; the
// buttons' accepting role ends it with Accepted, the rejecting one with
// Rejected. The dialog takes both over.
void LayOutFieldDialog(QDialog& dialog, QFormLayout* fields, QDialogButtonBox* buttons);

// A named read-only field showing a text from its start, wide enough for a
// path.
QLineEdit* ReadOnlyField(const std::string& text, const char* name, QWidget* parent);

// A push button with an object name that Enter does not press unless it is
// made the default.
QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent);

}  // namespace korvex
