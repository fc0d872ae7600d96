#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <QWidget>

// The detail list of Qt's own file dialog, as a user reads it.
inline QTreeView* FileList(QWidget* dialog)
{
    return dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The texts of the row of the file or folder name, all columns; empty until
// the dialog has read its folder and the file's details (a folder has no size).
inline QStringList ListedRow(const QTreeView* list, const QString& name)
{
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        if (model->index(row, 0, list->rootIndex()).data().toString() != name)
            continue;
        QStringList texts;
        for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
            texts << model->index(row, column, list->rootIndex()).data().toString();
        return texts.constLast().isEmpty() ? QStringList() : texts;
    }
    return {};
}

inline QStringList ColumnHeaders(const QTreeView* list)
{
    QStringList headers;
    for (int column = 0; column < list->model()->columnCount(list->rootIndex()); ++column)
        headers << list->model()->headerData(column, Qt::Horizontal).toString();
    return headers;
}
