#include "app/MainForm.h"

#include "app/MainFormPaintBox.h"
#include "app/ZELApplication.h"
#include "dialogs/InfoForm.h"
#include "dialogs/MessageDialog.h"
#include "screen/MainScreen.h"
#include "screen/ScreenFit.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), FStandardFontSize(FScreen.Data().FontSize())
{
    setWindowTitle(ApplicationTitle());
    DrawScreenFrame(FScreen.Data());

    // The client area is exactly the rendered screen and the window keeps its size.
    FPaintBox = new TTextScreenPaintBox(FScreenBitmap, this);
    setCentralWidget(FPaintBox);
    CreateMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FitScreen(EstimatedFrame());

    FSession.Start();
    // Rendered once at start: by the refresh of INIT ZEL10PROG, or here with
    // the bare frame when that failed.
    if (FScreenBitmap.isNull())
        RenderScreenBitmap();
}

TMainForm::~TMainForm()
{
    FSession.Finish();
}

void TMainForm::CreateMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&FILE"));
    AddMenuCommand(fileMenu, "&DUMP", Qt::Key_F5, &TMainForm::DumpProgram);
    AddMenuCommand(fileMenu, "&LOAD", 0, &TMainForm::LoadProgram);
    AddMenuCommand(fileMenu, "&VERIFY", Qt::Key_F6, &TMainForm::VerifyProgram);
    AddMenuCommand(fileMenu, "&SAVE", Qt::Key_F7, [](TMainForm& form) { form.SaveProgram(); });
    AddMenuCommand(fileMenu, "&READ", 0, &TMainForm::ReadProgram);
    QMenu* initMenu = fileMenu->addMenu(QStringLiteral("&INIT"));
    AddMenuCommand(initMenu, "ZEL10PROG", 0, &TMainForm::InitProgram);
    AddMenuCommand(initMenu, "ZEL-TYPE", Qt::Key_F8, &TMainForm::InitController);
    AddMenuCommand(fileMenu, "&EXIT", 0, [](TMainForm& form) { form.close(); });

    QMenu* optionMenu = menuBar()->addMenu(QStringLiteral("&OPTION"));
    AddMenuCommand(optionMenu, "&RS232-MODE", 0, &TMainForm::SelectPort);
    AddMenuCommand(optionMenu, "&STATUS", Qt::Key_F9, &TMainForm::ShowStatus);
    AddMenuCommand(optionMenu, "&INFO", 0, &TMainForm::ShowInfo);
}

// Runs the command to its end; whatever it does not catch itself goes to the
// general error handler right here, so no exception unwinds through the
// toolkit's menu code.
void TMainForm::AddMenuCommand(QMenu* menu, const char* caption, int key,
                               std::function<void(TMainForm&)> command)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    if (key != 0)
        action->setShortcut(QKeySequence(key));
    connect(action, &QAction::triggered, this, [this, command] {
        try {
            command(*this);
        } catch (...) {
            ShowCurrentException();
        }
    });
}

void TMainForm::ShowInfo()
{
    TInfoForm info(this);
    info.exec();
}

void TMainForm::RefreshScreen()
{
    WriteScreenValues(FScreen.Data(),
                      ScreenValuesOf(FSession.Document(), FSession.CurrentFileName(), FSession.Modified()));
    RenderScreenBitmap();
    FPaintBox->update();
}

void TMainForm::RenderScreenBitmap()
{
    FScreenBitmap = FScreen.Render(devicePixelRatioF());
}

// The window system tells the real frame only once the window is shown.
QMargins TMainForm::EstimatedFrame() const
{
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QMargins(border, titleBar + border, border, border);
}

// Whole font sizes keep the cells on whole pixels and the glyphs crisp.
void TMainForm::FitScreen(const QMargins& frame)
{
    const QSize work = screen()->availableGeometry().size();
    const TPixelSize room{work.width() - frame.left() - frame.right(),
                          work.height() - frame.top() - frame.bottom() - menuBar()->sizeHint().height()};
    TTextScreenData& data = FScreen.Data();
    data.SetFontSize(FittingFontSize(FStandardFontSize, data.Columns(), data.Rows(), room, [this](int32_t points) {
        FScreen.Data().SetFontSize(points);
        const QSize cell = FScreen.MeasureCell();
        return TPixelSize{cell.width(), cell.height()};
    }));
    FPaintBox->setFixedSize(FScreen.PixelWidth(), FScreen.PixelHeight());
}

// Placing the window is the first moment its real frame is known; a frame
// larger than estimated may make it stick out of the screen.
void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (frameGeometry().size().boundedTo(screen()->availableGeometry().size()) == frameGeometry().size())
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    FitScreen(QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom()));
    RenderScreenBitmap();
    FPaintBox->update();
}

void TMainForm::RepaintNow()
{
    repaint();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (FSession.QueryExit())
        event->accept();
    else
        event->ignore();
}
