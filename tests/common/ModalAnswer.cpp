/*
 * Answers modal windows from a single timer that polls every 10 ms for the active modal widget.
 * AnswerModal queues actions on one process-wide answerer. Each poll that finds a new visible
 * modal window takes the oldest action, runs it on that window, and remembers the window so it is
 * not answered twice while it closes. A modal window with no action waiting is reported as a
 * failure and closed after five seconds. Each factory below that cannot act records a failure and
 * closes the window, so the test goes on.
 */
#include "tests/common/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr int PollMs = 10;
constexpr int UnexpectedWindowMs = 5000;

class TModalAnswerer {
public:
    TModalAnswerer()
    {
        FTimer.setInterval(PollMs);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    void Add(TModalAction action) { FActions.push_back(std::move(action)); }

    int TakeUnused()
    {
        // Leftover answers are dropped so that they cannot answer a window in the next test.
        const int unused = static_cast<int>(FActions.size());
        FActions.clear();
        return unused;
    }

private:
    void Poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        // When there is no modal window, or only the one just answered, the wait for an unexpected
        // window resets, so its five seconds count from when it is first seen.
        if (!window || !window->isVisible() || window == FAnswered) {
            FWaiting.invalidate();
            return;
        }
        if (FActions.empty()) {
            CloseUnexpected(window);
            return;
        }
        TModalAction action = std::move(FActions.front());
        FActions.pop_front();
        // Held in a QPointer, which clears when the window is deleted.
        FAnswered = window;
        // Run from a timer of its own: an answer may open the next modal
        // window, and this timer does not fire again until its slot returns.
        QTimer::singleShot(0, window, [window, action = std::move(action)] { action(window); });
    }

    void CloseUnexpected(QWidget* window)
    {
        // The clock starts at the first poll that sees the unwanted window, and it resets only
        // when no unanswered modal window shows.
        if (!FWaiting.isValid())
            FWaiting.start();
        if (FWaiting.elapsed() < UnexpectedWindowMs)
            return;
        ADD_FAILURE() << "unexpected modal window \"" << window->windowTitle().toStdString() << "\"";
        // Marked as answered so that later polls leave it alone while it closes.
        FAnswered = window;
        window->close();
    }

    QTimer FTimer;
    std::deque<TModalAction> FActions;
    QPointer<QWidget> FAnswered;
    QElapsedTimer FWaiting;
};

// Lives until the process ends: its timer must not outlive the application
// object in a static destructor.
TModalAnswerer& Answerer()
{
    static auto* answerer = new TModalAnswerer;
    return *answerer;
}

QWidget* FocusOf(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

} // namespace

void WatchModalWindows()
{
    Answerer();
}

void AnswerModal(TModalAction action)
{
    Answerer().Add(std::move(action));
}

int TakeUnusedAnswers()
{
    return Answerer().TakeUnused();
}

TModalAction ClickButton(const QString& caption)
{
    return [caption](QWidget* window) {
        // Only a visible button with the exact caption counts, and the first one found is clicked.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == caption && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in \""
                      << window->windowTitle().toStdString() << "\"";
        window->close();
    };
}

TModalAction PressKey(int key)
{
    return [key](QWidget* window) { QTest::keyClick(FocusOf(window), Qt::Key(key)); };
}

TModalAction CloseWindow()
{
    return [](QWidget* window) { window->close(); };
}

TModalAction ChooseFile(const QString& path)
{
    return [path](QWidget* window) {
        auto* nameEdit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!qobject_cast<QFileDialog*>(window) || !nameEdit) {
            ADD_FAILURE() << "not a file dialog: \"" << window->windowTitle().toStdString() << "\"";
            window->close();
            return;
        }
        nameEdit->setText(path);
        QTest::keyClick(nameEdit, Qt::Key_Return);
    };
}

TModalAction Remember(TSeenWindow& seen, TModalAction then)
{
    // seen is held by reference, so it must outlive the run of this answer.
    return [&seen, then](QWidget* window) {
        seen.Seen = true;
        seen.Title = window->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            seen.Text = box->text();
            for (QAbstractButton* button : box->buttons())
                seen.Buttons << button->text();
            if (box->defaultButton())
                seen.DefaultButton = box->defaultButton()->text();
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
            seen.Directory = dialog->directory().absolutePath();
            if (auto* nameEdit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.FileName = nameEdit->text();
        }
        then(window);
    };
}
