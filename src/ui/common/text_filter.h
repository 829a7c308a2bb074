#pragma once
// What a text box of the window may hold, as a validator: QLineEdit runs every change through
// it, whichever way the text arrives (typed keys, Shift+Insert, Ctrl+V, the context menu, a
// drop, an input method). A change that would bring in a character the box cannot hold, or
// make the text longer than the box takes, is refused as a whole and the box keeps its text
// exactly as it was: a stray key on a selected text never empties the box, and a pasted
// sentence never becomes a number.
//
// Texts the program puts into the box with setText are not filtered, so a box shows what is
// stored even where it could not be typed.

#include <QValidator>
#include <functional>
#include <optional>

class QLineEdit;

namespace orvel {

class TextFilter : public QValidator {
  public:
    // What a character becomes in the box (a small letter may become a capital), or nothing
    // when the box cannot hold it.
    using Map = std::function<std::optional<QChar>(QChar)>;

    TextFilter(Map map, int limit, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    Map map_;
    int limit_;
};

// Gives box a TextFilter that takes at most limit characters.
void setTextFilter(QLineEdit* box, TextFilter::Map map, int limit);

// The characters of a frequency in MHz: the digits and the decimal point.
std::optional<QChar> frequencyCharacter(QChar c);

} // namespace orvel
