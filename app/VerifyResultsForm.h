#pragma once

#include "Exception.h"

#include <QColor>
#include <QDialog>

#include <array>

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
// or "identisch" beside a mark of its colour.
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

    // Writes every region's result into its row, then runs the modal loop.
    int exec() override;

private slots:
    void OKButtonClick();

private:
    void CreateResultsListView();
    static void ShowResult(QTreeWidgetItem& row, bool differs);

    QTreeWidget* FResultsListView;
    std::array<bool, RegionCount> FDiffers {};
};
