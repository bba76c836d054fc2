#pragma once

class QDialog;
class QDialogButtonBox;
class QFormLayout;

namespace korvex {

// Lays a small dialog out as its labelled fields above its buttons; the
// buttons' accepting role ends it with Accepted, the rejecting one with
// Rejected. The dialog takes both over.
void LayOutFieldDialog(QDialog& dialog, QFormLayout* fields, QDialogButtonBox* buttons);

}  // namespace korvex
