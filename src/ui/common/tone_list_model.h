// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The squelch signalling choices as the entries of drop-down lists: "None" in the current
// language, then the CTCSS tones and the DCS codes, in the tone table's order. An entry's text
// is made from the table when a list asks for it, so a list holds no copy of the 265 texts and
// several lists can share one model.

#include <QAbstractListModel>

namespace orvel {

class ToneListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // After a language switch: the lists showing "None" show it in the new language.
    void applyLanguage();
};

} // namespace orvel
