// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter of a text box, for every way text arrives: typed keys, Ctrl+V, Shift+Insert,
// the context menu, a drop and an input method all insert through the box's validator. Only
// what an edit inserts is filtered; what the box already holds (a value read from the image
// included) is left as it is. An insertion that is refused leaves the box exactly as it was,
// its selection included, so a stray key never empties a selected box.

#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <optional>

namespace orvel {

class InsertionFilter : public QValidator {
  public:
    // What an inserted character becomes; nothing: the box cannot hold it.
    using Map = std::function<std::optional<QChar>(QChar)>;
    // What becomes of an insertion holding characters the box cannot hold, or running past
    // the limit. A number box refuses it whole, so a pasted sentence never becomes a number;
    // a free-text box keeps the characters it can hold, up to the limit.
    enum class Misfit { RefuseWhole, KeepWhatFits };

    // Installs itself as box's validator. limit 0: no limit.
    InsertionFilter(QLineEdit* box, Map map, int limit, Misfit misfit);

    State validate(QString& input, int& pos) const override;

    // Puts text into the box as it is, without the filter (for values read from the image).
    void showText(const QString& text);

  private:
    QLineEdit* box_;
    Map map_;
    int limit_;
    Misfit misfit_;
    bool unfiltered_ = false;
    QString held_;        // the box's text
    QStringList earlier_; // every text the box has held: undo brings one back unfiltered
};

// The characters of a frequency in MHz: the digits and the decimal point.
std::optional<QChar> frequencyCharacter(QChar c);

// The digits 0-9.
std::optional<QChar> decimalDigit(QChar c);

// A hexadecimal digit as a box holds it: 0-9, A-F (a small letter its capital).
std::optional<QChar> hexDigit(QChar c);

// What a typed character becomes in a channel name (a small letter its capital), if a name
// may hold it.
std::optional<QChar> channelNameQChar(QChar c);

} // namespace orvel
