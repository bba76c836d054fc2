#pragma once

#include "view/PaneContext.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>

class QPainter;

namespace korvex {

// Small drawing steps the pane painters share.

// The text with its top left corner at (x, top), in the painter's font and
// the colour, over what is there (no background).
void DrawTextAt(QPainter& painter, int x, int top, const QString& text, const QColor& colour);
// The advance width of the text in the painter's font on its device.
int TextWidth(const QPainter& painter, const QString& text);
// A one-pixel horizontal rule from x = left up to, not including, right.
void DrawRule(QPainter& painter, int left, int right, int y, const QColor& colour);
// On the screen, the pane's window background under the clip grown by
// `growRight` and `growDown` pixels, filled without an outline; nothing on
// a printed page.
void FillPaneBackground(QPainter& painter, const PaneContext& context, int growRight, int growDown);
// Inverts the pixels of the rectangle (drawing it twice leaves no trace).
void InvertRect(QPainter& painter, const GridRect& rect);

QString ToQString(std::string_view text);

// A surface rectangle as Qt's, and back.
QRect ToQRect(const GridRect& rect);
GridRect ToGridRect(const QRect& rect);

}  // namespace korvex
