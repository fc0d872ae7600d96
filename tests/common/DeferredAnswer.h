#pragma once

#include "tests/common/ModalAnswer.h"

#include <QPointer>
#include <QWidget>
#include <QObject>

// Runs then from the window's own event loop instead of the watcher's poll.
// Needed for an answer that opens a further modal window (OK that leads to a
// message): the watcher's timer does not fire again while its own handler
// still runs, so it could not answer the nested window.
inline TModalAction Deferred(TModalAction then)
{
    return [then](QWidget* window) {
        QPointer<QWidget> target(window);
        QMetaObject::invokeMethod(
            window,
            [target, then] {
                if (target)
                    then(target);
            },
            Qt::QueuedConnection);
    };
}
