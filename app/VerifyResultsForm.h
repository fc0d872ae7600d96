#pragma once

#include "Exception.h"
#include "RegionItems.h"

#include <QColor>
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class EVerifyResultsForm : public Exception {
public:
    using Exception::Exception;
};
class EVerifyResultsFormInvalidIndex : public EVerifyResultsForm {
public:
    EVerifyResultsFormInvalidIndex();
};

// VERIFY's negative result: the 16 regions of the image, each "verschieden"
// or "identisch" beside a mark of its colour. Given the differing items, the
// dialog grows to show the items of the region chosen in the list below it.
class TVerifyResultsForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int RegionCount = 16;
    static constexpr QColor DifferentMark{200, 0, 0};
    static constexpr QColor DifferentRow{255, 222, 222};
    static constexpr QColor IdenticalMark{0, 150, 0};
    // Width of the items' list, when the dialog shows one.
    static constexpr int ItemsWidth = 620;

    explicit TVerifyResultsForm(QWidget* owner = nullptr);

    // Raises EVerifyResultsFormInvalidIndex for an index outside 0..15.
    void SetRegionResult(int index, bool differs);
    // The differing items of region index; raises as SetRegionResult.
    void SetRegionItems(int index, const std::vector<TImageItem>& items);

    // A line below the information that explains the result; "" shows none.
    void SetNote(const QString& note);

    // Writes every region's result into its row, then runs the modal loop.
    int exec() override;

private slots:
    void OKButtonClick();
    void ShowRegionItems(QTreeWidgetItem* row);

private:
    void CreateResultsListView();
    void CreateItemsListView();
    void CreateNoteLabel();
    void ShowItemsArea();
    static void ShowResult(QTreeWidgetItem& row, bool differs);
    static void CheckIndex(int index);
    static QString ResultText(bool differs);

    QTreeWidget* FResultsListView;
    QLabel* FItemsLabel;
    QTreeWidget* FItemsListView;
    QLabel* FNoteLabel;
    QPushButton* FOKButton;
    std::array<bool, RegionCount> FDiffers {};
    TRegionItems FItems;
};
