#include "VerifyResultsForm.h"

#include "ImageMap.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

EVerifyResultsFormInvalidIndex::EVerifyResultsFormInvalidIndex()
    : EVerifyResultsForm("Es wurde ein ungültiger Index angegeben.")
{
}

TVerifyResultsForm::TVerifyResultsForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("VERIFY"));
    setFixedSize(244, 322);

    auto* information = new QLabel(QStringLiteral("Dieser Vergleich war negativ!"), this);
    information->setObjectName(QStringLiteral("InformationLabel"));
    information->setGeometry(10, 10, 224, 20);
    information->setAlignment(Qt::AlignCenter);

    FResultsListView = new QTreeWidget(this);
    FResultsListView->setObjectName(QStringLiteral("ResultsListView"));
    FResultsListView->setGeometry(10, 34, 224, 247);
    FResultsListView->setRootIsDecorated(false);
    FResultsListView->setHeaderLabels({QStringLiteral("Bereich"), QStringLiteral("Ergebnis")});
    FResultsListView->header()->setStretchLastSection(false);
    FResultsListView->setColumnWidth(0, 140);
    FResultsListView->setColumnWidth(1, 80);
    for (int region = 0; region < RegionCount; ++region)
        new QTreeWidgetItem(FResultsListView, {QString::fromStdString(RegionName(region)), QString()});

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setGeometry(82, 289, 80, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TVerifyResultsForm::OKButtonClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TVerifyResultsForm::SetRegionResult(int index, bool differs)
{
    if (index < 0 || index >= RegionCount)
        throw EVerifyResultsFormInvalidIndex();
    FDiffers[static_cast<std::size_t>(index)] = differs;
}

int TVerifyResultsForm::exec()
{
    for (int region = 0; region < RegionCount; ++region)
        FResultsListView->topLevelItem(region)->setText(
            1, FDiffers[static_cast<std::size_t>(region)] ? QStringLiteral("verschieden") : QStringLiteral("identisch"));
    return QDialog::exec();
}

void TVerifyResultsForm::OKButtonClick()
{
    close();
}
