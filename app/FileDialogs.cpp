#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace {

// The columns of QFileSystemModel.
enum { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The file list's sizes and dates as the default locale (German) writes
// them: Qt formats them in the desktop's locale. A program file is named as
// such, not after what its bytes happen to resemble ("TGA-Bild").
class TGermanFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == SizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        if (index.column() == TypeColumn && !files->isDir(file) &&
            files->fileInfo(file).suffix().compare(QStringLiteral("ZEL"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Programm-Datei");
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt sizes the detail view's columns for English sample texts; longer
// German ones were cut. The last column takes the width left over.
void FitColumnsToTexts(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(true);
}

void SetUpFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("ZEL10PROG, Programm-Datei (*.ZEL)"));
    dialog.setDefaultSuffix(QStringLiteral("ZEL"));
    dialog.setProxyModel(new TGermanFileColumns(&dialog));
    FitColumnsToTexts(dialog);
}

std::string ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

std::string ChooseSaveFile(QWidget* parent, const QString& caption, const std::string& proposed)
{
    QFileDialog dialog(parent, caption);
    SetUpFileDialog(dialog, QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(proposed));
    return ChosenFile(dialog);
}

std::string ChooseOpenFile(QWidget* parent, const QString& caption, const std::string& folder)
{
    QFileDialog dialog(parent, caption);
    SetUpFileDialog(dialog, QFileDialog::AcceptOpen);
    dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile(QString());
    return ChosenFile(dialog);
}
