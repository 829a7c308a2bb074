// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

void layOutWithButtons(QDialog* dialog, QWidget* content, QPushButton* ok, QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    // The stretch pushes OK and Cancel to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(content);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace orvel
