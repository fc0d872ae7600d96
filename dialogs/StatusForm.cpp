#include "dialogs/StatusForm.h"

#include "dialogs/detail/RedrawOff.h"
#include "status/StatusGeometry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int PanelWidths[] = {167, 165};
constexpr int StatusFontPointSize = 8;

TWindowRect ToWindowRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

EStatusFormNoZELFileAssigned::EStatusFormNoZELFileAssigned()
    : EStatusForm("Es wurden keine ZEL-Daten zugewiesen.")
{
}

TStatusForm::TStatusForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("STATUS");
    // A small dialog font, so that a row name with its icon fits the 60-pixel
    // name column.
    QFont smallFont = font();
    smallFont.setPointSize(StatusFontPointSize);
    setFont(smallFont);
    ApplySizeHints();
    CreateStatusBar();
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(0);
    connect(FIdleTimer, &QTimer::timeout, this, &TStatusForm::ApplicationIdle);
}

// The columns go first, while their controls are still children of this window.
TStatusForm::~TStatusForm()
{
    FColumns.Clear();
}

void TStatusForm::CreateStatusBar()
{
    FStatusBar = new QStatusBar(this);
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        FPanels[i] = new QLabel(FStatusBar);
        if (i < std::size(PanelWidths))
            FPanels[i]->setFixedWidth(PanelWidths[i]);
        FStatusBar->addWidget(FPanels[i], i + 1 == FPanels.size() ? 1 : 0);
    }
    FStatusBar->resize(FStatusBar->width(), FStatusBar->sizeHint().height());
}

void TStatusForm::LoadLayout(const TStatusFormLayout& layout)
{
    FLayout = layout;
    FHasLayout = true;
}

QString TStatusForm::PanelText(int index) const
{
    return FPanels.at(static_cast<std::size_t>(index))->text();
}

int TStatusForm::ShowModal()
{
    if (Document == nullptr)
        throw EStatusFormNoZELFileAssigned();
    if (Document->IsEmpty())
        throw EZELFileEmpty();
    FStatus = InitialStatus;
    ApplyInitialGeometry();
    FPanels[0]->setText(QString::fromStdString(" " + IdentityText1));
    FPanels[1]->setText(QString::fromStdString(" " + IdentityText2));
    FPanels[2]->setText(" ");
    FIdleTimer->start();
    FLayoutActive = true;
    const int result = exec();
    FLayoutActive = false;
    FIdleTimer->stop();
    SaveLayout();
    return result;
}

// A loaded layout gives the position, else the default layout and the centre
// of the work area. Sizes outside the sizing rules are brought inside them.
// The window is placed before it exists on the screen, so that the window
// manager puts its frame, not its client area, at the position; the size
// increments reach the window manager only once the window exists.
void TStatusForm::ApplyInitialGeometry()
{
    if (!FHasLayout)
        FLayout = DefaultStatusFormLayout();
    ApplySizeLimits();
    const int columns = std::clamp<int>(FLayout.ColumnCount, StatusMinColumns, FLimits.MaxColumns);
    resize(FLimits.Widths.WidthFor(columns),
           std::clamp<int>(FLayout.ClientHeight, StatusMinClientHeight, FLimits.MaxClientHeight));
    move(InitialPosition());
    create();
    windowHandle()->setBaseSize(baseSize());
    windowHandle()->setSizeIncrement(sizeIncrement());
    // A platform that knows the frame once the window exists places it again.
    if (InitialPosition() != pos())
        move(InitialPosition());
}

QPoint TStatusForm::InitialPosition() const
{
    if (FHasLayout)
        return OnWorkArea({FLayout.Left, FLayout.Top});
    const QRect work = WorkArea();
    const QSize frame = frameGeometry().size();
    return OnWorkArea(work.topLeft() +
                      QPoint((work.width() - frame.width()) / 2, (work.height() - frame.height()) / 2));
}

// The work area less the frame bounds the size; the frame is known once the
// window manager has framed the window, before that it counts as none. The
// widths of whole columns depend on the screen's pixel ratio.
void TStatusForm::ApplySizeLimits()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const TStatusSizeLimits limits =
        StatusSizeLimits(ToWindowRect(WorkArea()), frame.width() - client.width(), frame.height() - client.height(),
                         TStatusWidths(devicePixelRatio()));
    if (limits == FLimits)
        return;
    FLimits = limits;
    ApplySizeHints();
}

// What the window manager is told: sizes from two columns up to the limits,
// in steps of whole columns.
void TStatusForm::ApplySizeHints()
{
    const TStatusWidths& widths = FLimits.Widths;
    setMinimumSize(widths.WidthFor(StatusMinColumns), StatusMinClientHeight);
    setMaximumSize(widths.WidthFor(FLimits.MaxColumns), FLimits.MaxClientHeight);
    setBaseSize(widths.Base(), 0);
    setSizeIncrement(widths.Step(), 1);
}

QPoint TStatusForm::OnWorkArea(QPoint position) const
{
    const QRect frame = frameGeometry();
    const TWindowPos clamped =
        ClampToWorkArea({position.x(), position.y()}, frame.width(), frame.height(), ToWindowRect(WorkArea()));
    return {clamped.X, clamped.Y};
}

void TStatusForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ApplySizeLimits();
    FLastGeometry = geometry();
    if (FLayoutActive)
        Relayout();
}

// The columns follow the client width only while shown: the first layout comes
// with showing, so that every new list already has its final size. A window
// manager may let a dragged edge go past the work area's edge (openbox rounds
// a drag to the nearest column): the window then moves back onto it, as it
// does when it is moved there.
void TStatusForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!FLayoutActive || !isVisible() || FSnapping)
        return;
    ApplySizeLimits();
    if (!SnapSize())
        Relayout();
    FLastGeometry = geometry();
    KeepOnWorkArea();
}

// Brings whatever size the window manager delivered onto whole columns; true
// when the window was resized again (that resize did the layout).
bool TStatusForm::SnapSize()
{
    const TWindowRect current = ToWindowRect(geometry());
    const TWindowRect snapped = SnapSizingRect(current, SizingEdgeOf(ToWindowRect(FLastGeometry), current), 0, 0, FLimits);
    if (snapped == current)
        return false;
    FSnapping = true;
    setGeometry(snapped.Left, snapped.Top, snapped.Width(), snapped.Height());
    FSnapping = false;
    Relayout();
    return true;
}

void TStatusForm::Relayout()
{
    {
        TRedrawOff redrawOff(*this);
        AdjustColumnCount();
        ArrangeControls();
    }
    repaint();
}

void TStatusForm::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (!isVisible())
        return;
    ApplySizeLimits();
    if (geometry().size() == FLastGeometry.size())
        FLastGeometry = geometry();
    KeepOnWorkArea();
}

void TStatusForm::KeepOnWorkArea()
{
    const QPoint clamped = OnWorkArea(pos());
    if (clamped != pos())
        move(clamped);
}

void TStatusForm::AddColumn()
{
    const int p = FColumns.Count();
    if (p >= StatusFormSlotCount)
        return;
    const TStatusColumnSlot slot = FLayout.Columns[p];
    auto column = std::make_unique<TStatusFormColumn>(*this, ColumnLeft(p), ListBottom(), slot.Kind, FImages);
    column->FillColumn(*Document, slot.TopIndex);
    column->UpdateColumn(FStatus, *Document);
    connect(column->ComboBox, &QComboBox::currentIndexChanged, this,
            [this, changed = column.get()](int index) { changed->KindChanged(index, FStatus, *Document); });
    FColumns.Add(std::move(column));
}

// The slot keeps the column's kind and scroll position for a later AddColumn.
void TStatusForm::RemoveLastColumn()
{
    if (FColumns.Count() == 0)
        return;
    const int p = FColumns.Count() - 1;
    TStatusFormColumn& column = *FColumns[p];
    FLayout.Columns[p] = column.Slot();
    QWidget* focus = focusWidget();
    if (focus != nullptr && (focus == column.ComboBox || focus == column.ListView))
        focus->clearFocus();
    FColumns.Delete(p);
}

void TStatusForm::AdjustColumnCount()
{
    const int n = std::min(ColumnsFitting(width()), StatusMaxColumns);
    while (FColumns.Count() < n)
        AddColumn();
    while (FColumns.Count() > n)
        RemoveLastColumn();
}

void TStatusForm::ArrangeControls()
{
    FStatusBar->setGeometry(0, height() - FStatusBar->height(), width(), FStatusBar->height());
    for (const auto& column : FColumns)
        column->SetListBottom(ListBottom());
}

int TStatusForm::ListBottom() const
{
    return height() - FStatusBar->height();
}

void TStatusForm::UpdateAllColumns()
{
    for (const auto& column : FColumns)
        column->UpdateColumn(FStatus, *Document);
}

bool TStatusForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TStatusForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs whenever the event queue is empty, so keys, resizes and changes of kind
// are handled between two transactions.
void TStatusForm::ApplicationIdle()
{
    if (!OnRefresh || !isVisible()) {
        FIdleTimer->stop();
        return;
    }
    bool close = false;
    OnRefresh(*this, FStatus, close);
    if (close) {
        FIdleTimer->stop();
        reject();
    } else {
        UpdateAllColumns();
    }
}

void TStatusForm::SaveLayout()
{
    for (int p = 0; p < FColumns.Count(); ++p)
        FLayout.Columns[p] = FColumns[p]->Slot();
    FLayout.ColumnCount = FColumns.Count();
    FLayout.ClientHeight = height();
    FLayout.Left = pos().x();
    FLayout.Top = pos().y();
}
