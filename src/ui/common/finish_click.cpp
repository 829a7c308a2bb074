// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/finish_click.h"

#include <QAbstractButton>
#include <QApplication>

namespace orvel {

void finishClickAfterMessage() {
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!button)
        return;
    // The press reaches the button after the message; a release that never came leaves it
    // down. A click that did complete leaves it up, and nothing more happens.
    QMetaObject::invokeMethod(
        button,
        [button] {
            if (!button->isDown())
                return;
            button->setDown(false);
            button->click();
        },
        Qt::QueuedConnection);
}

} // namespace orvel
