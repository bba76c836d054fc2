#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace korvex {

// "Customise Pattern": a line pattern's customisation text, compiled on OK
// (a text that does not compile shows the language's message with where the
// error is, and the dialog stays open), and the "Overflow Scatter" switch
// with its parameters. The caller gives the text prepared for editing and
// takes the three values back after OK.
class PatCustD : public QDialog {
    Q_OBJECT

public:
    PatCustD(const std::string& text, bool overflow, const std::string& parameters, QWidget* parent = nullptr);

    std::string Text() const;
    bool Overflow() const;
    const std::string& Parameters() const { return parameters_; }

    void OnParameters();
    void accept() override;

private:
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* overflow_ = nullptr;
    std::string parameters_;
};

// "Overflow Scatter Customisation": the base activity, the alternate
// activity and the threshold of the overflow customiser, kept as one text
// "base:alternate:threshold". A text that does not hold all three opens
// with empty fields.
class COverflowScatterD : public QDialog {
    Q_OBJECT

public:
    explicit COverflowScatterD(const std::string& parameters, QWidget* parent = nullptr);

    const std::string& Parameters() const { return parameters_; }
    void accept() override;

private:
    QLineEdit* base_ = nullptr;
    QLineEdit* alternate_ = nullptr;
    QSpinBox* threshold_ = nullptr;
    std::string parameters_;
};

// "Matrix Customisation": a pattern's matrix, one entry per line, and
// whether to copy it to the following groups.
class CMatCustD : public QDialog {
    Q_OBJECT

public:
    CMatCustD(const std::string& text, QWidget* parent = nullptr);

    std::string Text() const;
    bool CopyToAllGroups() const;

private:
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* copyToAll_ = nullptr;
};

}  // namespace korvex
