#pragma once

#include <QDialog>

// The INFO box: fixed texts about the program and the settings folder in use,
// closed by its OK button, Enter, Escape or the title bar.
class TInfoForm : public QDialog {
    Q_OBJECT

public:
    explicit TInfoForm(QWidget* owner = nullptr);

private slots:
    void OKButtonClick();
};
