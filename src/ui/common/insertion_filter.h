#pragma once
// The filter of a text box, for every way text arrives: typed keys, Ctrl+V, Shift+Insert,
// the context menu, a drop and an input method all insert through the box's validator. Only
// what an edit inserts is filtered; what the box already holds (a value read from the image
// included) is left as it is. An insertion that keeps nothing leaves the box exactly as it
// was, its selection included, so a stray key never empties a selected box.

#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <optional>

namespace orvel {

class InsertionFilter : public QValidator {
  public:
    // What an inserted character becomes; nothing drops it.
    using Map = std::function<std::optional<QChar>(QChar)>;
    // What happens to an insertion that would make the text longer than the limit.
    enum class Overflow { KeepBeginning, Refuse };

    // Installs itself as box's validator. limit 0: no limit.
    InsertionFilter(QLineEdit* box, Map map, int limit, Overflow overflow);

    State validate(QString& input, int& pos) const override;

    // Puts text into the box as it is, without the filter (for values read from the image).
    void showText(const QString& text);

  private:
    QLineEdit* box_;
    Map map_;
    int limit_;
    Overflow overflow_;
    bool unfiltered_ = false;
    QString held_;        // the box's text
    QStringList earlier_; // every text the box has held: undo brings one back unfiltered
};

} // namespace orvel
