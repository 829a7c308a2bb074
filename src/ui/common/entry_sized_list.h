// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list as wide as its longest entry, following its entries as they change: the
// size Qt gives a list under AdjustToContents. Asking Qt for that policy builds the list's
// popup at once; this list builds it when it first opens. For short lists (the "Manual"
// switch): it measures every entry whenever its size is asked for, its minimum too (Qt keeps
// the minimum it first measured).

#include "common/spoken_list.h"

namespace orvel {

class EntrySizedList : public SpokenList {
  public:
    explicit EntrySizedList(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace orvel
