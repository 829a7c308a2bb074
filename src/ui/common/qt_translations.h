// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the buttons of message boxes and of the standard dialogs: "OK", "Cancel",
// "Yes", "No") in the program's language: Chinese installs Qt's Chinese translation, English
// removes it again.

#include "text/string_table.h"

namespace orvel {

void useQtTranslation(Language language);

} // namespace orvel
