#include "ZELApplication.h"

#include "MessageDialog.h"

TZELApplication::TZELApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zel10prog"));
    setApplicationDisplayName(QStringLiteral("ZEL10PROG"));
}

bool TZELApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void ShowCurrentException()
{
    QString text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unbekannter Fehler.");
    }
    ShowMessageDialog(QStringLiteral("?"), text, mtError, mbOK);
}
