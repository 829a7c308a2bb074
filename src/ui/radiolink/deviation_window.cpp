// SPDX-License-Identifier: GPL-3.0-or-later
#include "deviation_window.h"

#include "app_state.h"
#include "clone_driver.h"
#include "commands/backup_commands.h"
#include "common/cell_editor.h"
#include "common/insertion_filter.h"
#include "prompter.h"
#include "radiolink/exchange_questions.h"
#include "radiolink/tuning_exchange.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace orvel {

namespace {

// One label column followed by the tone columns. Tone columns are numbered from 1 throughout the
// window, so texts are indexed with column - 1.
constexpr int kColumns = 1 + tuning::kToneColumns;
// The digit limit shared by the cell editor and the DQT box.
constexpr int kMaxDigits = 3;

// Background for a cell or the DQT box whose text tuning::showsZero flags.
const QColor kZeroColour(255, 0, 0);

// Indices into buttons_, in the order the buttons are laid out and named Command1_0 to Command1_3.
enum Button { kRead = 0, kWrite = 1, kClose = 2, kApply = 3 };

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Exactly one ASCII digit. QChar::isDigit also accepts digits of other scripts, which the
// unicode() < 128 test shuts out.
bool isDigitKey(const QKeyEvent* key) {
    return key->text().size() == 1 && key->text().at(0).isDigit() &&
           key->text().at(0).unicode() < 128;
}

// A deviation value as it may be typed: up to three digits. Whatever would make the text
// anything else (a typed key, a paste, a drop) is refused and the text stays as it was.
void acceptDeviationDigits(QLineEdit* box) {
    new InsertionFilter(box, decimalDigit, kMaxDigits, InsertionFilter::Misfit::RefuseWhole);
}

} // namespace

// band_ starts as the program's band. After a successful read it takes the radio's band, while
// state.bandLimits is left as it was.
DeviationWindow::DeviationWindow(AppState& state, Prompter& prompter,
                                 DeviationTransports transports, Clock& clock, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), transports_(std::move(transports)),
      clock_(clock), band_(state.bandLimits) {
    setObjectName(QStringLiteral("frmDeviation"));
    setModal(true);
    setWindowTitle(localText(Text::QtDqtDeviation));

    auto* frame = new QGroupBox(localText(Text::QtDeviation));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    // Each grid has two rows: row 0 holds tone names and row 1 the deviation values, with the
    // sub-band label in row 1's column 0.
    for (int g = 0; g < tuning::kGridCount; ++g) {
        auto* grid = new QTableWidget(2, kColumns);
        grid->setObjectName(QStringLiteral("QTDEVGrid%1").arg(g));
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        // The table does no editing of its own: keys and clicks go through eventFilter, which
        // opens the shared line editor over the cell.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for exactly two rows plus a small margin, since both scroll bars are off.
        grid->setFixedHeight(2 * grid->verticalHeader()->defaultSectionSize() + 4);
        grid->setColumnWidth(0, 70);
        for (int c = 1; c < kColumns; ++c)
            grid->setColumnWidth(c, 48);
        // Wide enough for all 16 tone columns: the window opens showing every one of them.
        grid->setMinimumWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth());
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                grid->setItem(r, c, item);
            }
        // Key presses arrive at the table and mouse releases at its viewport, so the filter
        // watches both.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        // Records the grid and column last made current, so Enter, a digit or a click opens the
        // editor there. Only row 1 is ever edited, so the row is ignored.
        connect(grid, &QTableWidget::currentCellChanged, this, [this, g](int row, int column) {
            editGrid_ = g;
            editColumn_ = column;
            (void)row;
        });
        grids_[static_cast<std::size_t>(g)] = grid;
        frameLayout->addWidget(grid);
    }
    // One line editor is shared by all the grids; each grid's CellEditor places it over a cell
    // when opened.
    cellEditor_ = new QLineEdit(frame);
    cellEditor_->setObjectName(QStringLiteral("TxtQTDev"));
    cellEditor_->setAlignment(Qt::AlignCenter);
    acceptDeviationDigits(cellEditor_);
    cellEditor_->installEventFilter(this);
    for (int g = 0; g < tuning::kGridCount; ++g) {
        // Each grid gets its own CellEditor over the same line edit. Its committed signal hands
        // back the column, and the lambda adds the grid, so commitEditor knows where to store the
        // value.
        auto* cells = new CellEditor(grids_[static_cast<std::size_t>(g)], frame,
                                     CellEditor::OnScroll::Commit, this);
        cells->add(cellEditor_);
        connect(cells, &CellEditor::committed, this,
                [this, g](QWidget*, int, int column) { commitEditor(g, column); });
        cells_[static_cast<std::size_t>(g)] = cells;
    }

    auto* dqtLabel = new QLabel(localText(Text::DqtDeviation));
    dqtLabel->setObjectName(QStringLiteral("Label1"));
    dqtBox_ = new QLineEdit;
    dqtLabel->setBuddy(dqtBox_);
    dqtBox_->setObjectName(QStringLiteral("TxtDCSDev"));
    dqtBox_->setAlignment(Qt::AlignCenter);
    dqtBox_->setMaximumWidth(80);
    acceptDeviationDigits(dqtBox_);
    dqtBox_->installEventFilter(this);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Label2"));
    status_->setAlignment(Qt::AlignCenter);
    // Hidden until an exchange starts, and hidden again when it ends or fails to start.
    status_->setStyleSheet(QStringLiteral("color: red; background: white; font-size: 18pt;"));
    status_->hide();

    // Object names and texts by index, in the order of the Button enum.
    const std::array<std::pair<const char*, Text>, 4> buttonTexts{{{"Command1_0", Text::Read},
                                                                   {"Command1_1", Text::Write},
                                                                   {"Command1_2", Text::Close},
                                                                   {"Command1_3", Text::Apply}}};
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(dqtLabel);
    buttonRow->addWidget(dqtBox_);
    buttonRow->addStretch();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new QPushButton(localText(buttonTexts[i].second));
        buttons_[i]->setObjectName(QLatin1String(buttonTexts[i].first));
        // Not auto-default, so Enter in a line edit reaches eventFilter instead of pressing a
        // button.
        buttons_[i]->setAutoDefault(false);
        buttonRow->addWidget(buttons_[i]);
    }
    connect(buttons_[kRead], &QPushButton::clicked, this, &DeviationWindow::read);
    connect(buttons_[kWrite], &QPushButton::clicked, this, &DeviationWindow::write);
    // Close goes through close(), so closeEvent cancels a running exchange.
    connect(buttons_[kClose], &QPushButton::clicked, this, &DeviationWindow::close);
    connect(buttons_[kApply], &QPushButton::clicked, this, &DeviationWindow::apply);

    auto* layout = new QVBoxLayout(this);
    // The window always has the size of what it shows: it grows by the status line during an
    // exchange and gives that height back afterwards.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addWidget(status_);
    layout->addLayout(buttonRow);

    // Lays out the grids for band_ and loads the values from the image.
    build();
}

DeviationWindow::~DeviationWindow() = default;

// driver_ is null before the first exchange and after one that failed to start.
bool DeviationWindow::exchangeRunning() const {
    return driver_ && driver_->isRunning();
}

void DeviationWindow::build() {
    // The band decides the type and layout. The layout decides which grids and columns are used
    // and editable, and how texts map onto the image.
    type_ = tuning::bandType(band_);
    layout_ = tuning::tuningLayout(type_);
    for (int g = 0; g < tuning::kGridCount; ++g) {
        QTableWidget* grid = grids_[static_cast<std::size_t>(g)];
        const tuning::SubBandGrid& entry = layout_.grids[static_cast<std::size_t>(g)];
        grid->item(0, 0)->setText(QString());
        for (int c = 1; c < kColumns; ++c)
            grid->item(0, c)->setText(c <= entry.usedColumns
                                          ? q(entry.tones[static_cast<std::size_t>(c - 1)])
                                          : QString());
        grid->item(1, 0)->setText(q(entry.label));
        // A table takes no name from its frame: each says its sub-band, as its first cell does.
        grid->setAccessibleName(localText(Text::QtDeviationOfBand).arg(q(entry.label)));
        // A cell chosen under the former layout may be unused in this one.
        grid->clearSelection();
        grid->setCurrentCell(-1, -1);
        // The last grid is hidden when the layout says so; it is still filled and painted.
        grid->setVisible(!(layout_.lastGridHidden && g == tuning::kGridCount - 1));
    }
    showValues();
}

void DeviationWindow::showValues() {
    // texts_ is the working copy of every value. Edits change texts_, and it reaches the image
    // only in storeValues.
    texts_ = tuning::loadTuningTexts(state_.image, layout_);
    for (int g = 0; g < tuning::kGridCount; ++g)
        for (int c = 1; c < kColumns; ++c)
            paintCell(g, c);
    dqtBox_->setText(q(texts_.dqt));
    // dqtSaved_ is what Escape restores and what commitDqt compares with to decide whether the
    // window is modified.
    dqtSaved_ = dqtBox_->text();
    paintDqt();
}

void DeviationWindow::paintCell(int grid, int column) {
    QTableWidgetItem* item = grids_[static_cast<std::size_t>(grid)]->item(1, column);
    const std::string& text =
        texts_.cells[static_cast<std::size_t>(grid)][static_cast<std::size_t>(column - 1)];
    item->setText(q(text));
    const int used = layout_.grids[static_cast<std::size_t>(grid)].usedColumns;
    // Unused columns and non-editable grids take the disabled-text colour. This is tested before
    // the zero colour, so a zero there is never flagged.
    if (column > used || !tuning::gridEditable(layout_, grid))
        item->setBackground(palette().color(QPalette::Disabled, QPalette::Text));
    else if (tuning::showsZero(text))
        item->setBackground(kZeroColour);
    else
        item->setBackground(palette().color(QPalette::Base));
}

void DeviationWindow::paintDqt() {
    QPalette p = dqtBox_->palette();
    // Only the Base colour changes; the rest of the box's palette is kept.
    p.setColor(QPalette::Base, tuning::showsZero(dqtBox_->text().toStdString())
                                   ? kZeroColour
                                   : palette().color(QPalette::Base));
    dqtBox_->setPalette(p);
}

// Returns false only on Cancel, which makes write stop. Yes stores the edits and No reloads them
// from the image; both let the caller go on.
bool DeviationWindow::askApply() {
    if (!modified_)
        return true;
    const PromptAnswer answer =
        prompter_.ask({localText(Text::ApplyChanges), QStringLiteral("Orvel"),
                       PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes});
    if (answer == PromptAnswer::Cancel)
        return false;
    if (answer == PromptAnswer::Yes)
        storeValues();
    else
        showValues(); // revert from the image
    return true;
}

void DeviationWindow::storeValues() {
    // Any edit still open in the shared editor is committed first, so its value reaches texts_
    // before texts_ goes to the image.
    for (CellEditor* cells : cells_)
        cells->commit();
    texts_.dqt = dqtBox_->text().toStdString();
    tuning::applyTuningTexts(state_.image, texts_);
}

void DeviationWindow::apply() {
    // The answer to askApply is not needed here: Apply has nothing to do after it.
    if (modified_)
        askApply();
}

void DeviationWindow::read() {
    startExchange(true);
}

void DeviationWindow::write() {
    // Unapplied edits are settled first, so the write sends what the image holds. Cancel stops
    // here, before the radio is touched.
    if (!askApply())
        return;
    startExchange(false);
}

void DeviationWindow::startExchange(bool reading) {
    // A second exchange never starts while one runs; the buttons are also disabled until it ends.
    if (exchangeRunning())
        return;
    reading_ = reading;
    status_->setText(localText(reading ? Text::NowReading : Text::NowWriting));
    status_->show();

    // The old driver refers to the old transport, so it is dropped before transport_ is replaced.
    driver_.reset();
    // With no transport factory there is no transport, and the open fails below.
    transport_ = transports_ ? transports_() : nullptr;
    // The protocol uses the program's band, not band_, which may hold a radio's band from an
    // earlier read.
    const BandLimits programBand = state_.bandLimits;
    const TuningDirection direction = reading ? TuningDirection::Read : TuningDirection::Write;
    if (transport_) {
        driver_ = std::make_unique<CloneDriver>(tuningProtocol(direction, programBand),
                                                state_.image, *transport_, clock_);
    }
    // A missing transport and a failed start give the same "cannot open port" message. Dropping
    // both the driver and the transport keeps exchangeRunning false.
    if (!driver_ || !driver_->start()) {
        prompter_.ask({localText(Text::CannotOpenPort), QStringLiteral("Orvel"), PromptButtons::Ok,
                       PromptIcon::Critical, PromptAnswer::Ok});
        status_->hide();
        driver_.reset();
        transport_.reset();
        return;
    }
    // The buttons stay disabled until exchangeFinished enables them again, whatever the outcome.
    setButtonsEnabled(false);
    rowsTaken_ = 0;
    connect(driver_.get(), &CloneDriver::progress, this,
            [this](int value, int) { rowsTaken_ = std::max(rowsTaken_, value); });
    askTheUserDuring(*driver_, prompter_, this);
    connect(driver_.get(), &CloneDriver::finished, this, &DeviationWindow::exchangeFinished);
}

void DeviationWindow::exchangeFinished() {
    // The driver and transport are kept after the exchange; the next startExchange drops them.
    const CloneOutcome outcome = driver_->outcome();
    status_->hide();
    if (outcome == CloneOutcome::Completed && reading_) {
        // What came back is checked as a whole read's memory is: a line that only
        // acknowledges, an erased radio or another model "completes" a read too. What is
        // refused is kept as a backup; the image stays as it was.
        const std::optional<BandLimits> radioBand =
            tuningReadRadioBand(driver_->result(), driver_->exchange().radioBand());
        // Empty when the data read back is refused.
        if (radioBand) {
            // Only now does the image take what the radio sent; the window shows the radio's
            // band while the program's band stays as it was.
            adoptTuningRead(state_.image, driver_->result());
            band_ = *radioBand;
            // build reloads texts_ from the updated image, so edits not yet applied are replaced
            // by what the radio sent.
            build();
        } else {
            backupCompletedRead(driver_->result(), prompter_);
        }
        prompter_.ask({localText(radioBand ? Text::ReadingCompleted : Text::NotAnOrvelTuning),
                       QStringLiteral("Orvel"), PromptButtons::Ok,
                       radioBand ? PromptIcon::Information : PromptIcon::Exclamation,
                       PromptAnswer::Ok});
    } else if (outcome == CloneOutcome::Completed) {
        prompter_.ask({localText(Text::WritingCompleted), QStringLiteral("Orvel"),
                       PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok});
    } else if (!reading_ && outcome != CloneOutcome::Refused) {
        // Cut off part-way ("Model type is wrong!" has said that nothing was sent).
        const bool identityAnswered = !driver_->exchange().radioIdentity().empty();
        prompter_.ask({q(unfinishedTuningWriteText(identityAnswered, rowsTaken_)),
                       QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                       PromptAnswer::Ok});
    }
    setButtonsEnabled(true);
}

void DeviationWindow::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : buttons_)
        button->setEnabled(enabled);
}

// Returns the grid whose CellEditor is open, or -1 when none is. At most one can be open, because
// openEditor commits the others first.
int DeviationWindow::editedGrid() const {
    for (int g = 0; g < tuning::kGridCount; ++g)
        if (cells_[static_cast<std::size_t>(g)]->isOpen())
            return g;
    return -1;
}

void DeviationWindow::openEditor(int grid, std::optional<QChar> typed) {
    // The grids share the one editor: an edit still open in another grid ends first.
    for (CellEditor* cells : cells_)
        cells->commit();
    editGrid_ = grid;
    // A current column of 0 (the label) or -1 (none) moves to the first tone column.
    if (editColumn_ < 1)
        editColumn_ = 1;
    // Row 1 is the only row that holds values.
    grids_[static_cast<std::size_t>(grid)]->setCurrentCell(1, editColumn_);
    cells_[static_cast<std::size_t>(grid)]->open(cellEditor_, 1, editColumn_);
    if (typed)
        cellEditor_->setText(QString(*typed)); // the caret ends up after it
}

void DeviationWindow::commitEditor(int grid, int column) {
    // commitCell stores into texts_ and returns the stored text. The window is marked modified
    // only when that differs from the text the cell had when opened.
    const std::string committed =
        tuning::commitCell(texts_, layout_, grid, column - 1, cellEditor_->text().toStdString());
    if (q(committed) != cells_[static_cast<std::size_t>(grid)]->savedText())
        modified_ = true;
    paintCell(grid, column);
    // When the layout mirrors grid 0 into grids 1 and 2, those grids are repainted too, so they
    // show texts_ after the commit.
    if (layout_.gridsOneAndTwoMirrorGridZero && grid == 0) {
        paintCell(1, column);
        paintCell(2, column);
    }
}

void DeviationWindow::commitDqt() {
    // The box is rewritten with what limitDeviationText returns, and that text is painted and
    // compared.
    const std::string limited = tuning::limitDeviationText(dqtBox_->text().toStdString());
    dqtBox_->setText(q(limited));
    paintDqt();
    // The comparison is with the value loaded from the image. Typing the old value back never
    // clears modified_ once it has been set.
    if (dqtBox_->text() != dqtSaved_)
        modified_ = true;
}

bool DeviationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The cell editor and the DQT box take digits and pastes (their validator keeps the text
    // to three digits), Backspace, Enter and Escape, and nothing else. Leaving the cell editor
    // commits its edit (the cell editor sees to it), leaving the DQT box commits its value.
    if (watched == cellEditor_ || watched == dqtBox_) {
        // FocusOut is passed on, so the box still loses focus normally.
        if (event->type() == QEvent::FocusOut) {
            if (watched == dqtBox_)
                commitDqt();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Digits and pastes go on to the line edit, where its InsertionFilter decides what is
        // accepted.
        if (isDigitKey(key) || key->matches(QKeySequence::Paste))
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (watched == cellEditor_) {
                if (const int g = editedGrid(); g >= 0) {
                    CellEditor* cells = cells_[static_cast<std::size_t>(g)];
                    const int column = cells->column();
                    cells->commit();
                    QTableWidget* table = grids_[static_cast<std::size_t>(g)];
                    table->setFocus();
                    // Enter moves one column right. At column 15 it moves to 16; at 16, the last
                    // tone column, the current cell stays where it is.
                    if (column <= 15)
                        table->setCurrentCell(1, column + 1);
                }
            } else {
                commitDqt();
                // After the DQT box, Enter moves focus on, as Tab would.
                focusNextChild();
            }
            return true;
        case Qt::Key_Escape:
            if (watched == cellEditor_) {
                if (const int g = editedGrid(); g >= 0) {
                    cells_[static_cast<std::size_t>(g)]->cancel();
                    grids_[static_cast<std::size_t>(g)]->setFocus();
                }
            } else {
                // Escape restores the loaded value without calling commitDqt, so modified_ is left
                // as it was.
                dqtBox_->setText(dqtSaved_);
                paintDqt();
            }
            return true;
        default:
            // Any other key is swallowed: letters, arrows and the like do nothing in either box.
            return true;
        }
    }

    for (int g = 0; g < tuning::kGridCount; ++g) {
        QTableWidget* table = grids_[static_cast<std::size_t>(g)];
        if (watched != table && watched != table->viewport())
            continue;
        // Key presses count only on the table itself, and mouse releases on either the table or
        // its viewport; every other event passes through.
        const bool keyPress = event->type() == QEvent::KeyPress && watched == table;
        const bool release = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (!keyPress && !release)
            return false;
        if (release) {
            // The release follows the press that made the clicked cell current.
            editGrid_ = g;
            editColumn_ = table->currentColumn();
        }
        const int used = layout_.grids[static_cast<std::size_t>(g)].usedColumns;
        // Non-editable grids, unused columns and the label column leave the event to the table.
        if (!tuning::gridEditable(layout_, g) || editColumn_ > used || editColumn_ < 1)
            return false;
        if (release) {
            openEditor(g, std::nullopt);
            // Returning false lets the table handle the release as well.
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        editGrid_ = g;
        // A key opens the editor at the table's current cell, not at the last click.
        editColumn_ = table->currentColumn();
        if (editColumn_ < 1 || editColumn_ > used)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openEditor(g, std::nullopt);
            return true;
        }
        if (isDigitKey(key)) {
            // The typed digit becomes the editor's whole text, so typing over a cell replaces its
            // value.
            openEditor(g, key->text().front());
            return true;
        }
        // Other keys, arrows among them, go on to the table for navigation.
        return false;
    }
    // Events on any other object go to QDialog.
    return QDialog::eventFilter(watched, event);
}

// Closing while an exchange runs cancels it, and the window closes without waiting for the
// exchange to end.
void DeviationWindow::closeEvent(QCloseEvent* event) {
    if (driver_ && driver_->isRunning())
        driver_->cancel(); // closes the port
    QDialog::closeEvent(event);
}

void DeviationWindow::reject() {
    // Esc likewise cancels a running exchange, and the dialog closes at once.
    if (driver_ && driver_->isRunning())
        driver_->cancel();
    QDialog::reject();
}

// Runs the window modally on the stack. The window edits state.image in place, so values applied
// or read are still there when it returns.
void showDeviationWindow(QWidget* parent, AppState& state, Prompter& prompter,
                         std::function<std::unique_ptr<RadioTransport>()> transports,
                         Clock& clock) {
    DeviationWindow window(state, prompter, std::move(transports), clock, parent);
    window.exec();
}

} // namespace orvel
