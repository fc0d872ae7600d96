#pragma once

#include "Exception.h"

#include <QDialog>

#include <array>

class QTreeWidget;

class EVerifyResultsForm : public Exception {
public:
    using Exception::Exception;
};
class EVerifyResultsFormInvalidIndex : public EVerifyResultsForm {
public:
    EVerifyResultsFormInvalidIndex();
};

// VERIFY's negative result: the 16 regions of the image, each "verschieden"
// or "identisch".
class TVerifyResultsForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int RegionCount = 16;

    explicit TVerifyResultsForm(QWidget* owner = nullptr);

    // Raises EVerifyResultsFormInvalidIndex for an index outside 0..15.
    void SetRegionResult(int index, bool differs);

    // Writes every region's result into its row, then runs the modal loop.
    int exec() override;

private slots:
    void OKButtonClick();

private:
    QTreeWidget* FResultsListView;
    std::array<bool, RegionCount> FDiffers {};
};
