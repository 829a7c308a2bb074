/*
 * Checks each change QLineEdit proposes: text longer than the limit, or holding any character the
 * map refuses, is Invalid; otherwise every character is replaced by what the map makes of it, and
 * the text is Acceptable.
 */
#include "text_filter.h"

#include <QLineEdit>
#include <utility>

namespace orvel {

TextFilter::TextFilter(Map map, int limit, QObject* parent)
    : QValidator(parent), map_(std::move(map)), limit_(limit) {}

// pos stays as it is: one character always maps to one, so the caret keeps its place.
QValidator::State TextFilter::validate(QString& input, int& /*pos*/) const {
    if (input.size() > limit_)
        return Invalid;
    QString mapped;
    mapped.reserve(input.size());
    for (const QChar c : std::as_const(input)) {
        const std::optional<QChar> kept = map_(c);
        if (!kept)
            return Invalid;
        mapped.append(*kept);
    }
    input = mapped;
    return Acceptable;
}

void setTextFilter(QLineEdit* box, TextFilter::Map map, int limit) {
    box->setValidator(new TextFilter(std::move(map), limit, box));
}

std::optional<QChar> frequencyCharacter(QChar c) {
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return c;
    return std::nullopt;
}

} // namespace orvel
