#include "app/ZELApplication.h"

#include "dialogs/MessageDialog.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TZELApplication::TZELApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zel10prog"));
    SetApplicationTitle(QStringLiteral("ZEL10PROG"));
    // The dialogs' fixed layouts were drawn for an 8-point sans-serif dialog
    // font; Liberation Sans has the metrics of the usual one.
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The user interface is German throughout, whatever the desktop's locale:
    // Qt's own dialogs (file dialogs, their overwrite question) speak it too,
    // and sizes and dates are written the German way.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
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
