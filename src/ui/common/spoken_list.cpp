// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/spoken_list.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace orvel {

namespace {

// What a screen reader asks a list: as Qt answers for a list, but its name is the one given
// to it (or its label's) and its value is the entry it shows.
class SpokenListInterface : public QAccessibleWidget {
  public:
    explicit SpokenListInterface(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The one child is the list of entries that opens below it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

  private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* spokenListInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SpokenList::staticMetaObject.className()))
        return new SpokenListInterface(static_cast<SpokenList*>(object));
    return nullptr;
}

} // namespace

SpokenList::SpokenList(QWidget* parent) : QComboBox(parent) {
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(&spokenListInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
    // Qt itself tells a screen reader of every change of the value (QAccessibleValueChangeEvent).
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setAccessibleDescription(text); });
}

} // namespace orvel
