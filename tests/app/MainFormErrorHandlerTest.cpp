/*
 * Checks that an exception thrown from a Qt event handler does not escape. Instead it is shown in
 * a message window whose text is the exception's message. A second failing event on the same
 * object is reported the same way.
 */
#include "tests/common/ModalAnswer.h"

#include "support/Exception.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// An object whose event handler fails.
class TFailingObject : public QObject {
public:
    bool event(QEvent* /*event*/) override { throw Exception("Testfehler im Ereignis"); }
};

TEST(GeneralErrorHandlerTest, ShowsAnExceptionLeavingAnEventHandlerAndGoesOn)
{
    TFailingObject failing;
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    QEvent event(QEvent::User);
    // The handler never returns normally, so sendEvent is expected to report false once the error
    // window has been answered.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    EXPECT_EQ(seen.Title, QStringLiteral("ZEL10PROG"));
    EXPECT_EQ(seen.Text, QStringLiteral("Testfehler im Ereignis"));

    TSeenWindow again;
    AnswerModal(Remember(again, ClickButton(QStringLiteral("OK"))));
    QCoreApplication::sendEvent(&failing, &event);
    EXPECT_TRUE(again.Seen);
    // Both queued answers must have been used, which proves the second failure opened a window
    // too.
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

} // namespace
