#include "prompter.h"

#include "text/string_table.h"

namespace orvel {

QString localText(int baseId) {
    const std::string_view text = loadText(baseId);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace orvel
