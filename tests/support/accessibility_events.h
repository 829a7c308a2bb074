// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program tells a screen reader, recorded. Qt tells nothing while no screen reader
// listens, so recording first switches the platform's accessibility on, as a screen reader
// coming up does (through Qt's platform interface: there is no public switch; Qt's own tests do
// the same).

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace orvel::testing {

struct AccessibleEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child = -1;
    QString value; // the new value of a ValueChanged event
    QString name;  // the object's accessible name when the event was sent
};

class AccessibilityEvents {
  public:
    AccessibilityEvents() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        events().clear();
        QAccessible::installUpdateHandler(&record);
    }
    ~AccessibilityEvents() {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    QList<AccessibleEvent> take() { return std::exchange(events(), {}); }

  private:
    static QList<AccessibleEvent>& events() {
        static QList<AccessibleEvent> recorded;
        return recorded;
    }
    static void record(QAccessibleEvent* event) {
        const QAccessibleInterface* iface = event->accessibleInterface();
        AccessibleEvent seen{event->type(),
                             event->object(),
                             event->child(),
                             {},
                             iface && iface->isValid() ? iface->text(QAccessible::Name)
                                                       : QString()};
        if (event->type() == QAccessible::ValueChanged)
            seen.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        events().append(seen);
    }
};

} // namespace orvel::testing
