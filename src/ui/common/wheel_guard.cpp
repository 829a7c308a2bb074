// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/wheel_guard.h"

#include <QEvent>
#include <QWidget>

namespace orvel {

namespace {
class WheelGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        event->ignore(); // the parent gets it, so a surrounding area still scrolls
        return true;
    }
};
} // namespace

void ignoreWheelUnlessFocused(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

} // namespace orvel
