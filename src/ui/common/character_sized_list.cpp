// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/character_sized_list.h"

#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

namespace orvel {

CharacterSizedList::CharacterSizedList(int characters, QWidget* parent) : SpokenList(parent) {
    setMinimumContentsLength(characters);
}

QSize CharacterSizedList::sizeHint() const {
    // The preferred size is the minimum, so the list never asks for room to fit its entries.
    return minimumSizeHint();
}

QSize CharacterSizedList::minimumSizeHint() const {
    const QFontMetrics& metrics = fontMetrics();
    const QSize icon = iconSize();
    // Width is the characters times the advance of 'X' plus the icon and 4; with 10 characters, 8
    // px per character and a 16 px icon, that is 100. Height is the largest of the rounded-up font
    // height, 14 and the icon height, plus 2.
    const QSize contents(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                             icon.width() + 4,
                         std::max({qCeil(QFontMetricsF(metrics).height()), 14, icon.height()}) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

} // namespace orvel
