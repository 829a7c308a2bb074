// SPDX-License-Identifier: GPL-3.0-or-later
#include "prompter.h"

#include "text/string_table.h"

namespace orvel {

QString localText(Text id) {
    const std::string_view text = loadText(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace orvel
