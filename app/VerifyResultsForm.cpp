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

    CreateResultsListView();

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setGeometry(82, 289, 80, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TVerifyResultsForm::OKButtonClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TVerifyResultsForm::CreateResultsListView()
{
    FResultsListView = new QTreeWidget(this);
    FResultsListView->setObjectName(QStringLiteral("ResultsListView"));
    FResultsListView->setGeometry(10, 34, 224, 247);
    FResultsListView->setRootIsDecorated(false);
    FResultsListView->setHeaderLabels({QStringLiteral("Bereich"), QStringLiteral("Ergebnis")});
    FResultsListView->header()->setStretchLastSection(false);
    FResultsListView->setColumnWidth(0, 140);
    FResultsListView->setColumnWidth(1, 80);
    // The mark is a narrow bar, so that "verschieden" keeps its whole width.
    FResultsListView->setIconSize(QSize(4, 12));
    // Rows just high enough that every region is in view at once, without a
    // scroll bar that would hide the last ones and cover the results.
    const int rowHeight = (FResultsListView->height() - 2 * FResultsListView->frameWidth() -
                           FResultsListView->header()->sizeHint().height()) / RegionCount;
    for (int region = 0; region < RegionCount; ++region) {
        auto* row = new QTreeWidgetItem(FResultsListView, {QString::fromStdString(RegionName(region)), QString()});
        for (int column = 0; column < 2; ++column)
            row->setSizeHint(column, QSize(0, rowHeight));
    }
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
        ShowResult(*FResultsListView->topLevelItem(region), FDiffers[static_cast<std::size_t>(region)]);
    return QDialog::exec();
}

// A differing region stands out at a glance: a red mark beside its result on a
// reddish row, where an identical one has a green mark on the list's background.
void TVerifyResultsForm::ShowResult(QTreeWidgetItem& row, bool differs)
{
    row.setText(1, differs ? QStringLiteral("verschieden") : QStringLiteral("identisch"));
    row.setData(1, Qt::DecorationRole, differs ? DifferentMark : IdenticalMark);
    for (int column = 0; column < 2; ++column)
        row.setBackground(column, differs ? QBrush(DifferentRow) : QBrush());
}

void TVerifyResultsForm::OKButtonClick()
{
    close();
}
