#pragma once

#include <string>
#include <string_view>

class QPrinter;
class QTextDocument;
class QWidget;

namespace korvex {

// Printing report text, in two ways: a rich-text report page by page with
// half-inch margins on every side, or a plain text in "Courier New,10" with a
// footer naming the roster and the time of printing.

// Prints the document on the printer (which must not be printing yet) and
// answers the number of pages printed: none for an empty document, -1 when
// the printer could not start.
int PrintRichText(const QTextDocument& document, QPrinter& printer);

// The lines that fit one page of plain text on the printer.
int PlainTextLinesPerPage(QPrinter& printer);
// Prints the text with the footer of the roster appended, cut into pages of
// PlainTextLinesPerPage lines; answers the pages printed, -1 (after "Printer
// wouldn't initalize") when the printer could not start.
int PrintPlainText(std::string_view text, std::string_view rosterTitle, QPrinter& printer);

// The print job's document name: "<user> - Korvex Report".
std::string PrintJobName(std::string_view userName);

// Asks for the printer, in landscape or portrait to begin with, and prints:
// the document when one is given, else the plain text. Without an installed
// printer the user chooses a PDF file instead. Cancel prints nothing and
// shows nothing.
void PrintReportText(QWidget* parent, std::string_view text, const QTextDocument* document,
                     std::string_view userName, std::string_view rosterTitle, bool landscape = false);

}  // namespace korvex
