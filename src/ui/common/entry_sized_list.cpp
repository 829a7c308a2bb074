// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/entry_sized_list.h"

#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

namespace orvel {

EntrySizedList::EntrySizedList(QWidget* parent) : SpokenList(parent) {
    // Qt recomputes the size of a list under AdjustToContents whenever an entry changes.
    const auto entriesChanged = [this] { updateGeometry(); };
    // Any change to the entries makes the layout ask again for the size, which minimumSizeHint
    // recomputes from the entries.
    connect(model(), &QAbstractItemModel::dataChanged, this, entriesChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, entriesChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, entriesChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, entriesChanged);
}

QSize EntrySizedList::sizeHint() const {
    return minimumSizeHint();
}

QSize EntrySizedList::minimumSizeHint() const {
    const QFontMetrics& metrics = fontMetrics();
    // An empty list is as wide as seven 'x'; otherwise the width starts at 0 and grows to the
    // widest entry.
    int width = count() == 0 ? 7 * metrics.horizontalAdvance(QLatin1Char('x')) : 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.boundingRect(itemText(i)).width());
    // A placeholder wider than every entry sets the width too.
    if (!placeholderText().isEmpty())
        width = std::max(width, metrics.boundingRect(placeholderText()).width());
    // Height is the rounded-up font height, at least 14, plus 2; the style then adds the frame and
    // the arrow.
    const QSize contents(width, std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

} // namespace orvel
