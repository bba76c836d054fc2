/*
 * Paints a frameless splash and closes it by a one-shot timer or a left click; both go through
 * accept, which ends in done.
 */
#include "shell/CSplashD.h"

#include <QFont>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace korvex {

CSplashD::CSplashD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(420, 240);
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(kShowMilliseconds);
    connect(&closeTimer_, &QTimer::timeout, this, &QDialog::accept);
}

void CSplashD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started here and not in the constructor, so the time counts from showing, and a repeated
    // show gets the full time again.
    closeTimer_.start();
}

void CSplashD::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CSplashD::done(int result)
{
    // Esc also arrives here, through reject, so the timer cannot fire on a dialog already closed.
    closeTimer_.stop();
    QDialog::done(result);
}

void CSplashD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x0b, 0x1f, 0x33));
    painter.fillRect(rect(), background);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(36);
    title.setBold(true);
    painter.setFont(title);
    // Cutting 50 off the 240 pixel height centres the title at 95; the lower line's area, from 90
    // down, centres at 165.
    painter.drawText(rect().adjusted(0, 0, 0, -50), Qt::AlignCenter, QStringLiteral("Korvex"));
    QFont line = font();
    line.setPointSize(11);
    painter.setFont(line);
    painter.drawText(rect().adjusted(0, 90, 0, 0), Qt::AlignCenter,
                     QStringLiteral("Shift-roster planner  -  Version 3.2"));
}

}  // namespace korvex
