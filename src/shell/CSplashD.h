#pragma once

#include <QDialog>
#include <QTimer>

class QMouseEvent;
class QPaintEvent;
class QShowEvent;

namespace korvex {

// The splash shown at start-up when no roster is named: a frameless picture
// of the program's name that ends itself with OK two seconds after it is
// shown, or at a left click.
class CSplashD : public QDialog {
    Q_OBJECT

public:
    static constexpr int kShowMilliseconds = 2000;

    explicit CSplashD(QWidget* parent = nullptr);

    // The timer that ends the dialog; it runs from showing until the end.
    const QTimer& CloseTimer() const { return closeTimer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    QTimer closeTimer_;
};

}  // namespace korvex
