// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/tone_list_model.h"

#include "image/tone_list.h"

namespace orvel {

int ToneListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the root has rows, so any valid parent gets none.
    return parent.isValid() ? 0 : toneListCount;
}

QVariant ToneListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= toneListCount ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(toneListText(index.row()));
}

void ToneListModel::applyLanguage() {
    // Only row 0 is reported changed, so the lists ask again for that one entry's text alone.
    emit dataChanged(index(0), index(0), {Qt::DisplayRole, Qt::EditRole});
}

} // namespace orvel
