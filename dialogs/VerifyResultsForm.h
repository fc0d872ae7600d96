#pragma once

#include "document/RegionItems.h"
#include "support/Exception.h"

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
// dialog grows to show the items of the region chosen in the list beside it,
// opens on the first region with items and may be resized.
class TVerifyResultsForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int RegionCount = 16;
    static constexpr QColor DifferentMark{200, 0, 0};
    static constexpr QColor DifferentRow{255, 222, 222};
    static constexpr QColor IdenticalMark{0, 150, 0};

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The dialog's sizes when it shows the items: as it opens where the
    // screen has room, and at least (which fits 1366 x 768 at 150 %).
    static constexpr QSize ItemsPreferredSize{874, 420};
    static constexpr QSize ItemsMinimumSize{560, 322};
    static constexpr int Spacing = 10;
    static constexpr int TextPadding = 12;
    // Room left on the screen for the window manager's frame.
    static constexpr QSize FrameAllowance{16, 48};

    void CreateResultsListView();
    void CreateItemsListView();
    void CreateNoteLabel();
    void ShowItemsArea();
    void WidenResultsToTheirTexts();
    void ArrangeItemsArea();
    static void ShowResult(QTreeWidgetItem& row, bool differs);
    static void CheckIndex(int index);
    static QString ResultText(bool differs);

    QLabel* FInformationLabel;
    QTreeWidget* FResultsListView;
    QLabel* FItemsLabel;
    QTreeWidget* FItemsListView;
    QLabel* FNoteLabel;
    QPushButton* FOKButton;
    std::array<bool, RegionCount> FDiffers {};
    TRegionItems FItems;
};
