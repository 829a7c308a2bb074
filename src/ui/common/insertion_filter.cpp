// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/insertion_filter.h"

#include "image/channel_edit.h"

#include <algorithm>
#include <utility>

namespace orvel {

// The validator is a child of box and is deleted with it. held_ starts as the box's text, and that
// text is the first entry of earlier_.
InsertionFilter::InsertionFilter(QLineEdit* box, Map map, int limit, Misfit misfit)
    : QValidator(box), box_(box), map_(std::move(map)), limit_(limit), misfit_(misfit),
      held_(box->text()), earlier_{held_} {
    box->setValidator(this);
    // textChanged also fires for showText and for undo, so every text the box shows is recorded,
    // each distinct text once, and validate accepts it again later.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        held_ = text;
        if (!earlier_.contains(text))
            earlier_.append(text);
    });
}

void InsertionFilter::showText(const QString& text) {
    unfiltered_ = true;
    box_->setText(text);
    unfiltered_ = false;
}

QValidator::State InsertionFilter::validate(QString& input, int& pos) const {
    if (unfiltered_ || earlier_.contains(input))
        return Acceptable;
    // The inserted characters lie between what is left of the old text at both ends; the
    // cursor stands just after them, so the end is matched up to the cursor first.
    const qsizetype shorter = std::min(held_.size(), input.size());
    qsizetype suffix = 0;
    // The common end may not reach in front of the cursor. For held "1234" and input "12534" with
    // pos 3: maxSuffix = min(4, 5 - 3) = 2, suffix matches "34" = 2, prefix matches "12" = 2, and
    // inserted = mid(2, 1) = "5".
    const qsizetype maxSuffix = std::min<qsizetype>(shorter, input.size() - pos);
    while (suffix < maxSuffix &&
           held_.at(held_.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
        ++suffix;
    qsizetype prefix = 0;
    while (prefix < shorter - suffix && held_.at(prefix) == input.at(prefix))
        ++prefix;
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    if (inserted.isEmpty())
        return Acceptable; // only removed

    const bool refuseWhole = misfit_ == Misfit::RefuseWhole;
    QString kept;
    // With KeepWhatFits, characters that map to nothing are dropped and the others are kept.
    for (const QChar c : inserted) {
        if (const std::optional<QChar> mapped = map_(c))
            kept.append(*mapped);
        else if (refuseWhole)
            return Invalid;
    }
    if (limit_ > 0) {
        // The room left under the limit is what the kept old text does not use; it is 0 when an
        // unfiltered value is already longer. Limit 6, prefix 2, suffix 1: room 3.
        const qsizetype room = std::max<qsizetype>(0, limit_ - prefix - suffix);
        if (kept.size() > room) {
            if (refuseWhole)
                return Invalid;
            kept.truncate(room);
        }
    }
    // Nothing is left to insert (every character dropped, or no room), so the box stays as it was.
    if (kept.isEmpty())
        return Invalid;
    // The mapped characters replace the typed ones and the cursor goes just after them: "ab"
    // pasted into a hex box becomes "AB", pos = prefix + 2.
    if (kept != inserted) {
        input = input.left(prefix) + kept + input.right(suffix);
        pos = static_cast<int>(prefix + kept.size());
    }
    return Acceptable;
}

std::optional<QChar> frequencyCharacter(QChar c) {
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return c;
    return std::nullopt;
}

std::optional<QChar> decimalDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c;
    return std::nullopt;
}

std::optional<QChar> hexDigit(QChar c) {
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
        return c;
    if (c >= u'a' && c <= u'f')
        return c.toUpper();
    return std::nullopt;
}

std::optional<QChar> channelNameQChar(QChar c) {
    if (const std::optional<char> accepted = channelNameCharacter(c.unicode()))
        return QChar::fromLatin1(*accepted);
    return std::nullopt;
}

} // namespace orvel
