#pragma once

#include "dialogs/StatusFormColumn.h"
#include "dialogs/StatusImages.h"
#include "document/ZELFile.h"
#include "link/ZELLink.h"
#include "status/StatusDecode.h"
#include "status/StatusFormLayout.h"
#include "status/StatusGeometry.h"
#include "support/Exception.h"
#include "support/ObjectList.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QStatusBar;
class QTimer;

class EStatusForm : public Exception {
public:
    using Exception::Exception;
};

class EStatusFormNoZELFileAssigned : public EStatusForm {
public:
    EStatusFormNoZELFileAssigned();
};

class TStatusForm;

// Asked for a fresh status block while the window is idle: writes it into
// buffer, or sets close to end the window.
using TStatusRefreshEvent = std::function<void(TStatusForm& sender, TStatusBlock& buffer, bool& close)>;

// The modal window "STATUS": two to eight columns, each a drop-down list of
// operand kinds above a list of that kind's operands with their state icons and
// values, and a status bar with the controller's identity texts. While shown it
// polls OnRefresh whenever the event queue is empty and updates every column.
class TStatusForm : public QDialog {
    Q_OBJECT

public:
    explicit TStatusForm(QWidget* owner);
    ~TStatusForm() override;

    TStatusRefreshEvent OnRefresh;
    const TZELFile* Document = nullptr;
    TStatusBlock InitialStatus{};
    // Shown in the first two status bar panels (UTF-8).
    std::string IdentityText1;
    std::string IdentityText2;

    void LoadLayout(const TStatusFormLayout& layout);
    const TStatusFormLayout& Layout() const { return FLayout; }

    // Shows the window modally until it closes and keeps its layout in Layout.
    // Raises EStatusFormNoZELFileAssigned without a document and EZELFileEmpty
    // for a document without a program, both before anything is shown.
    int ShowModal();

    int ColumnCount() const { return FColumns.Count(); }
    TStatusFormColumn& Column(int index) const { return *FColumns[index]; }
    TStatusBlock& Status() { return FStatus; }
    QString PanelText(int index) const;

    void AddColumn();
    void RemoveLastColumn();
    void AdjustColumnCount();
    void ArrangeControls();
    void UpdateAllColumns();
    void SaveLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateStatusBar();
    void ApplyInitialGeometry();
    QPoint InitialPosition() const;
    QPoint OnWorkArea(QPoint position) const;
    void KeepOnWorkArea();
    void ApplySizeLimits();
    void ApplySizeHints();
    void Relayout();
    bool SnapSize();
    // Where the row lists end: at the status bar.
    int ListBottom() const;
    void ApplicationIdle();

    TStatusFormLayout FLayout;
    bool FHasLayout = false;
    bool FLayoutActive = false;
    bool FSnapping = false;
    TStatusBlock FStatus{};
    TObjectList<TStatusFormColumn> FColumns;
    TStatusImages FImages;
    QStatusBar* FStatusBar = nullptr;
    std::array<QLabel*, 3> FPanels{};
    QTimer* FIdleTimer = nullptr;
    QRect FLastGeometry;
    TStatusSizeLimits FLimits;
};
