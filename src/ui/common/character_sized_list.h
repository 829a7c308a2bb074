// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list as wide as a number of characters and an icon, whatever its entries: the
// size Qt gives a list under AdjustToMinimumContentsLengthWithIcon. Asking Qt for that policy
// builds the list's popup at once; this list builds it when it first opens, and never measures
// its entries (the tone lists hold 265).

#include "common/spoken_list.h"

namespace orvel {

class CharacterSizedList : public SpokenList {
  public:
    explicit CharacterSizedList(int characters, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace orvel
