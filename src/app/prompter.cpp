// SPDX-License-Identifier: GPL-3.0-or-later
#include "prompter.h"

#include "text/string_table.h"

#include <QRegularExpression>

namespace orvel {

// The explicit length means the text need not end in a zero byte; it is read as UTF-8.
QString localText(Text id) {
    const std::string_view text = loadText(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString localCaption(Text id) {
    // Built once. "&Open" becomes "Open", and "Save(&S)" becomes "Save".
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&"));
    return localText(id).remove(accessKey);
}

} // namespace orvel
