// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_grid.h"

#include "commands/edit_commands.h"
#include "common/cell_editor.h"
#include "common/character_sized_list.h"
#include "common/grid_keys.h"
#include "common/insertion_filter.h"
#include "common/spoken_list.h"
#include "common/tone_list_model.h"
#include "common/wheel_guard.h"
#include "csv/channel_csv.h"
#include "image/channel_cells.h"
#include "image/channel_commands.h"
#include "image/channel_record.h"
#include "image/channel_search.h"
#include "image/tone_list.h"
#include "system_clipboard.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace orvel {

namespace {

const QString kRowsMimeType = QStringLiteral("application/x-orvel-grid-rows");
constexpr Text kHeaderTexts[kGridDataColumns] = {Text::RxFreq, Text::TxFreq,  Text::Decode,
                                                 Text::Encode, Text::TxPower, Text::Scan};
constexpr int kFirstHelpId = 7007; // RX column; the other columns follow in order

constexpr int kColumnCount = 1 + kGridDataColumns; // the channel number, then the data
// The name column, when shown, follows the data columns; its editor keeps the channel
// dialog's rules (five characters, capitals).
constexpr int kNameColumn = kColumnCount;
constexpr int kNameColumnWidth = 72;
constexpr int kColumnWidths[kColumnCount] = {40, 96, 96, 84, 84, 72, 72};
// A frequency in the editor has at most 9 characters ("435.01250").
constexpr int kMaxFrequencyChars = 9;

const char* const kHelpIdProperty = "helpId";

// A data cell can be selected and, with the other selected rows, dragged to another row.
constexpr Qt::ItemFlags kDataCellFlags =
    Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;

Qt::Alignment columnAlignment(int column) {
    const bool right = column >= static_cast<int>(GridColumn::Rx) &&
                       column <= static_cast<int>(GridColumn::Encode);
    return (right ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
}

// A cell of the grid's number and data columns. What all cells of a column share, the
// alignment and the number column's button colours, each answers for itself rather than
// holding a copy (about 900 cells are built before the window is first shown); a value
// set on the cell still comes first.
class GridCell : public QTableWidgetItem {
  public:
    GridCell(const QString& text, int column) : QTableWidgetItem(text), column_(column) {}

    QVariant data(int role) const override {
        QVariant value = QTableWidgetItem::data(role);
        if (value.isValid())
            return value;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(columnAlignment(column_));
        const QTableWidget* table = tableWidget();
        if (column_ == 0 && table && role == Qt::ForegroundRole)
            return table->palette().buttonText();
        if (column_ == 0 && table && role == Qt::BackgroundRole)
            return table->palette().button();
        return value;
    }
    QTableWidgetItem* clone() const override { return new GridCell(*this); }

  private:
    int column_;
};

int helpIdOf(int column) {
    return kFirstHelpId + column - 1;
}

enum class Command { Copy, Paste, Delete, Insert };

// Ctrl+C, Ctrl+V, Ctrl+D, Ctrl+I with Ctrl alone.
std::optional<Command> commandKey(const QKeyEvent* event) {
    const auto held = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                            Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier)
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_C:
        return Command::Copy;
    case Qt::Key_V:
        return Command::Paste;
    case Qt::Key_D:
        return Command::Delete;
    case Qt::Key_I:
        return Command::Insert;
    default:
        return std::nullopt;
    }
}

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The table itself: the view's own press and release handling runs first, then the grid's.
class GridTable : public KeyedTable {
    Q_OBJECT
  public:
    using KeyedTable::KeyedTable;

    QMenu* rowMenu = nullptr; // the channel commands, on a right click or the menu key

    // What a drag of rows carries: which table it comes from, so that only this one takes it.
    QByteArray dragToken() const { return QByteArray::number(quintptr(this)); }

  signals:
    // A left click, neither Shift nor Ctrl held, ended on a data cell.
    void leftReleasedOnCell();
    // Selected rows dragged onto this table: before is the channel they go in front of
    // (129: after the last).
    void rowsDropped(int before);

  protected:
    bool event(QEvent* event) override {
        // Keep the command keys for the grid even if a window action carries the same shortcut.
        if (event->type() == QEvent::ShortcutOverride &&
            commandKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QTableWidget::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button moves the current cell; other buttons do nothing on the cells.
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.column() == 0) {
            pressNumber(index.row(), event->modifiers());
            event->accept();
            return;
        }
        pressedOnSelection_ = index.isValid() && selectionModel()->isSelected(index);
        dragEnded_ = false;
        QTableWidget::mousePressEvent(event);
    }
    // A press on a selected cell and a move drag the selected rows; a press on any other cell
    // and a move select the rows passed over, as they did before rows could be dragged.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (numberPressed_) {
            const int row = rowAt(event->position().toPoint().y());
            if (row >= 0 && (event->buttons() & Qt::LeftButton))
                selectRowsFromAnchor(row);
            event->accept();
            return;
        }
        if (!pressedOnSelection_ && state() == NoState && (event->buttons() & Qt::LeftButton))
            setState(DragSelectingState);
        QTableWidget::mouseMoveEvent(event);
    }
    void startDrag(Qt::DropActions) override {
        auto* data = new QMimeData;
        data->setData(kRowsMimeType, dragToken());
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
        // The release that ended the drag may still come (the drag hands it back once it is
        // over): it opens no editor.
        dragEnded_ = true;
    }
    bool takesDrop(QDropEvent* event) const {
        return event->mimeData()->data(kRowsMimeType) == dragToken();
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (takesDrop(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTableWidget::dragMoveEvent(event); // the drop indicator
        if (takesDrop(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        if (!takesDrop(event)) {
            event->ignore();
            return;
        }
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        int before = rowCount() + 1;
        if (index.isValid()) {
            const QRect rect = visualRect(index);
            before = index.row() + 1 + (at.y() >= rect.center().y() ? 1 : 0);
        }
        event->setDropAction(Qt::CopyAction); // nothing for the view itself to remove
        event->accept();
        emit rowsDropped(before);
    }
    // Qt tells a screen reader that the table took the focus ("table with 128 rows"); where the
    // cursor is matters more. The cell is told once the key or menu that brought the focus back
    // has run its course: a commit moves the current cell on by a column.
    void focusInEvent(QFocusEvent* event) override {
        QTableWidget::focusInEvent(event);
        QMetaObject::invokeMethod(
            this, [this] { announceCurrentCell(); }, Qt::QueuedConnection);
    }
    void announceCurrentCell() {
        const QModelIndex current = currentIndex();
        if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
        QAccessibleInterface* cell =
            table->tableInterface()->cellAt(current.row(), current.column());
        if (!cell)
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&focus);
    }
    // The menu acts on the selection as it is: the current cell does not move.
    void contextMenuEvent(QContextMenuEvent* event) override {
        openRowMenu(event->globalPos());
        event->accept();
    }
    // The Menu key and Shift+F10 open it at the current cell, where the desktop does not turn
    // them into a context menu event itself.
    void keyPressEvent(QKeyEvent* event) override {
        const bool shiftF10 = event->key() == Qt::Key_F10 &&
                              (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
        if (rowMenu && (event->key() == Qt::Key_Menu || shiftF10)) {
            openRowMenu(viewport()->mapToGlobal(visualRect(currentIndex()).center()));
            return;
        }
        KeyedTable::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (std::exchange(numberPressed_, false)) { // rows selected by their numbers: no editor
            event->accept();
            return;
        }
        const bool left = event->button() == Qt::LeftButton;
        const QModelIndex index = indexAt(event->position().toPoint());
        QTableWidget::mouseReleaseEvent(event);
        // Shift and Ctrl extend the selection: no editor opens then.
        const bool extending = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (left && !extending && !std::exchange(dragEnded_, false) && index.isValid() &&
            index.column() >= 1)
            emit leftReleasedOnCell();
    }

  private:
    // Its first command is current from the start, so that a screen reader speaks it at once
    // and Enter runs it.
    void openRowMenu(const QPoint& at) {
        if (!rowMenu)
            return;
        rowMenu->popup(at);
        const QList<QAction*> items = rowMenu->actions();
        const auto first = std::ranges::find_if(items, [](const QAction* item) {
            return !item->isSeparator() && item->isVisible() && item->isEnabled();
        });
        if (first != items.end())
            rowMenu->setActiveAction(*first);
    }

    // The channel numbers select whole rows, as a spreadsheet's row numbers do: a click its
    // row, Shift+click the rows from the current one, Ctrl+click adds a row to the selection,
    // and a drag the rows passed over. The current cell moves to the row clicked (Shift keeps
    // it), in its column.
    void pressNumber(int row, Qt::KeyboardModifiers held) {
        numberPressed_ = true;
        const bool extend = (held & Qt::ShiftModifier) && currentRow() >= 0;
        keptSelection_ =
            (held & Qt::ControlModifier) ? selectionModel()->selection() : QItemSelection();
        if (!extend)
            selectionModel()->setCurrentIndex(model()->index(row, std::max(1, currentColumn())),
                                              QItemSelectionModel::NoUpdate);
        anchorRow_ = currentRow();
        selectRowsFromAnchor(row);
    }
    void selectRowsFromAnchor(int row) {
        QItemSelection rows(model()->index(std::min(anchorRow_, row), 1),
                            model()->index(std::max(anchorRow_, row), kGridDataColumns));
        rows.merge(keptSelection_, QItemSelectionModel::Select);
        selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    }

    bool numberPressed_ = false;      // the last left press was on a channel number
    int anchorRow_ = 0;               // where the rows selected by their numbers start
    QItemSelection keptSelection_;    // what a Ctrl+click on a number adds its rows to
    bool pressedOnSelection_ = false; // the last left press was on a selected cell
    bool dragEnded_ = false;          // a drag of rows ended after the last left press
};

} // namespace

class ChannelGrid::Impl : public QObject {
  public:
    Impl(ChannelGrid& owner, AppState& state, Prompter& prompter, EditHistory& history);

    // The table's row of channel n is n - 1; its columns are the grid columns 0-6.
    QTableWidgetItem* cell(int channel, int column) const {
        return table->item(channel - 1, column);
    }
    QString cellText(int channel, int column) const { return cell(channel, column)->text(); }
    int row() const { return std::max(0, table->currentRow()) + 1; }
    int column() const { return std::max(1, table->currentColumn()); }
    // The cell alone becomes the selection, whatever modifier keys are held as it happens
    // (Ctrl is down while Ctrl+V pastes).
    void setCurrentCell(int channel, int column) {
        table->setCurrentCell(channel - 1, column, QItemSelectionModel::ClearAndSelect);
    }

    void showRow(int channel);
    void showRowsFrom(int channel);
    void applyUpdate(int channel, const ChannelRowUpdate& update);

    void currentCellChanged(int tableRow, int tableColumn);
    void applyEmptyRowRule();
    void openCellEditor();
    void commitEditor(const QWidget* editor, int channel, GridColumn col);
    void closeEditorWithoutCommit();
    void commitPendingEdit();

    bool gridKey(QKeyEvent* event);
    bool textEditorKey(QKeyEvent* event);
    bool listEditorKey(QKeyEvent* event);
    bool nameEditorKey(QKeyEvent* event);
    void setNamesShown(bool shown);
    void runCommand(Command command);
    bool ranCommand(const QKeyEvent* event); // a command key works alike in grid and editors

    // The channels of the selected rows in order; the current row alone unless the selection
    // spans several rows.
    std::vector<int> selectedChannels() const;
    void selectChannels(int first, int last);
    bool askToGoOn(const QString& text);

    void moveChannels(MoveDirection direction);
    void dropChannels(int before);
    void sortChannels(SortKey key);

    void copyChannel();
    void pasteChannel();
    void pasteCopiedChannels(const std::vector<ChannelClipboard>& copied);
    void pasteList(const csv::ChannelCsvImport& list);
    void tell(const QString& text);
    bool canPaste() const;
    void updatePasteAvailable(); // tells the window when Paste becomes possible or not
    void clearChannel();
    void deleteChannel();
    void insertChannel();

    bool eventFilter(QObject* watched, QEvent* event) override;

    ChannelGrid& q;
    AppState& state;
    Prompter& prompter;
    EditHistory& history;
    GridTable* table = nullptr;
    // The in-place editors, each built when it first opens (none is needed to show the grid).
    QLineEdit* textEditor = nullptr;
    QComboBox* toneEditor = nullptr;
    ToneListModel* tones = nullptr; // toneEditor's entries
    QComboBox* powerScanEditor = nullptr;
    QLineEdit* nameEditor = nullptr;
    QLineEdit* builtTextEditor();
    QComboBox* builtToneEditor();
    QComboBox* builtPowerScanEditor();
    QLineEdit* builtNameEditor();
    template <class Editor> Editor* adopt(Editor* editor);
    bool namesShown = false;
    QMenu* popupMenu = nullptr;

    CellEditor* cells = nullptr; // the open editor; its row is the channel's less one

    bool pasteAvailable = false; // as last told to the window
};

ChannelGrid::Impl::Impl(ChannelGrid& owner, AppState& appState, Prompter& appPrompter,
                        EditHistory& appHistory)
    : q(owner), state(appState), prompter(appPrompter), history(appHistory) {
    table = new GridTable(kChannelCount, kColumnCount, &q);
    table->setObjectName(QStringLiteral("msgMemChannel"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Selected rows can be dragged to another place of the grid.
    table->setDragEnabled(true);
    table->viewport()->setAcceptDrops(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDropIndicatorShown(true);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(false);
    // The number column keeps its width; the data columns share the rest of the frame.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setMinimumSectionSize(kColumnWidths[0]);
    header->setHighlightSections(false);
    int width = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        table->setColumnWidth(c, kColumnWidths[c]);
        width += kColumnWidths[c];
        auto* headerItem = new QTableWidgetItem;
        headerItem->setTextAlignment(columnAlignment(c));
        table->setHorizontalHeaderItem(c, headerItem);
    }
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setMinimumWidth(width + table->verticalScrollBar()->sizeHint().width() +
                           2 * table->frameWidth());
    QObject::connect(header, &QHeaderView::sectionResized, this, [this] { cells->follow(); });

    // Column 0 is the fixed column of channel numbers: never current, never selected. The
    // cells hold the image's texts before they join the table, so that the first fill does
    // not announce every cell to the view a second time; nor is the hidden view told of each
    // cell put in (it lays out and paints them all when first shown).
    {
        const QSignalBlocker quiet(table->model());
        for (int ch = 1; ch <= kChannelCount; ++ch) {
            const ChannelGridRow row = channelGridRow(state.image, ch);
            auto* number = new GridCell(QString::number(ch), 0);
            number->setFlags(Qt::NoItemFlags);
            table->setItem(ch - 1, 0, number);
            for (int c = 1; c < kColumnCount; ++c) {
                auto* item = new GridCell(QString::fromStdString(row.cells[c - 1]), c);
                item->setFlags(kDataCellFlags);
                table->setItem(ch - 1, c, item);
            }
        }
    }

    auto* layout = new QVBoxLayout(&q);
    layout->addWidget(table);
    q.setFocusProxy(table); // giving the grid the focus gives it to the table

    // The editors float over the current cell; they belong to the frame, not the table.
    cells = new CellEditor(table, &q, CellEditor::OnScroll::Commit, this);
    cells->nameEditorsBy([this](int tableRow, int col) {
        return localText(Text::CellOfChannel)
            .arg(table->horizontalHeaderItem(col)->text())
            .arg(tableRow + 1);
    });
    // The validation of whichever editor is open: its value is committed into the image and the
    // row shows what the commit returns.
    QObject::connect(cells, &CellEditor::committed, this,
                     [this](QWidget* editor, int tableRow, int col) {
                         const int channel = tableRow + 1;
                         command::editChannelCell(history, channel, [&] {
                             commitEditor(editor, channel, static_cast<GridColumn>(col));
                         });
                     });

    table->setKeyHandler(this, [this](QKeyEvent* event) { return gridKey(event); });
    QObject::connect(table, &GridTable::rowsDropped, this,
                     [this](int before) { dropChannels(before); });
    QObject::connect(table, &GridTable::leftReleasedOnCell, this, [this] {
        if (selectedChannels().size() > 1) // rows selected by dragging over them
            return;
        applyEmptyRowRule();
        openCellEditor();
    });
    // The header is watched for the service gesture that opens the memory map editor.
    header->viewport()->installEventFilter(this);
    QObject::connect(table, &QTableWidget::currentCellChanged, this,
                     [this](int r, int c, int, int) { currentCellChanged(r, c); });
}

// An editor joins the frame hidden, with its keys, and right after the table in the focus chain,
// so that Tab and Shift+Tab leave it as they leave the table.
template <class Editor> Editor* ChannelGrid::Impl::adopt(Editor* editor) {
    cells->add(editor);
    editor->installEventFilter(this); // the keys
    QWidget::setTabOrder(table, editor);
    return editor;
}

QLineEdit* ChannelGrid::Impl::builtTextEditor() {
    if (textEditor)
        return textEditor;
    auto* editor = new QLineEdit(&q);
    editor->setObjectName(QStringLiteral("txtMemChannel"));
    editor->setFrame(false);
    editor->setAcceptDrops(false);
    editor->setContextMenuPolicy(Qt::PreventContextMenu);
    // Shift+Insert, a drop or an input method bring text past the key handling below.
    new InsertionFilter(editor, frequencyCharacter, kMaxFrequencyChars,
                        InsertionFilter::Misfit::RefuseWhole);
    return textEditor = adopt(editor);
}

QComboBox* ChannelGrid::Impl::builtToneEditor() {
    if (toneEditor)
        return toneEditor;
    // Its width comes from the cell; measuring 265 entries for a size hint would be wasted.
    auto* editor = new CharacterSizedList(5, &q);
    editor->setObjectName(QStringLiteral("cboQtDqt"));
    tones = new ToneListModel(editor);
    editor->setModel(tones);
    editor->setMaxVisibleItems(16);
    ignoreWheelUnlessFocused(editor);
    return toneEditor = adopt(editor);
}

QComboBox* ChannelGrid::Impl::builtPowerScanEditor() {
    if (powerScanEditor)
        return powerScanEditor;
    auto* editor = new SpokenList(&q);
    editor->setObjectName(QStringLiteral("cboPowerScan"));
    ignoreWheelUnlessFocused(editor);
    return powerScanEditor = adopt(editor);
}

QLineEdit* ChannelGrid::Impl::builtNameEditor() {
    if (nameEditor)
        return nameEditor;
    auto* editor = new QLineEdit(&q);
    editor->setObjectName(QStringLiteral("txtMemName"));
    editor->setFrame(false);
    new InsertionFilter(editor, channelNameQChar, kChannelNameLength,
                        InsertionFilter::Misfit::KeepWhatFits);
    return nameEditor = adopt(editor);
}

void ChannelGrid::Impl::showRow(int channel) {
    const ChannelGridRow row = channelGridRow(state.image, channel);
    for (int c = 1; c <= kGridDataColumns; ++c)
        cell(channel, c)->setText(QString::fromStdString(row.cells[c - 1]));
    if (namesShown) // an empty row shows no name, as it shows no other field
        cell(channel, kNameColumn)
            ->setText(isChannelEmpty(state.image, channel)
                          ? QString()
                          : QString::fromLatin1(readChannelName(state.image, channel)));
}

void ChannelGrid::Impl::setNamesShown(bool shown) {
    closeEditorWithoutCommit();
    namesShown = shown;
    table->setColumnCount(kColumnCount + (shown ? 1 : 0));
    if (!shown)
        return;
    auto* header = new QTableWidgetItem(localText(Text::Name));
    table->setHorizontalHeaderItem(kNameColumn, header);
    table->setColumnWidth(kNameColumn, kNameColumnWidth);
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        auto* item = new QTableWidgetItem;
        item->setFlags(kDataCellFlags);
        table->setItem(ch - 1, kNameColumn, item);
        showRow(ch);
    }
}

void ChannelGrid::Impl::showRowsFrom(int channel) {
    for (int ch = channel; ch <= kChannelCount; ++ch)
        showRow(ch);
}

void ChannelGrid::Impl::applyUpdate(int channel, const ChannelRowUpdate& update) {
    for (int c = 1; c <= kGridDataColumns; ++c)
        if (update.cells[c - 1])
            cell(channel, c)->setText(QString::fromStdString(*update.cells[c - 1]));
}

void ChannelGrid::Impl::currentCellChanged(int tableRow, int tableColumn) {
    if (tableRow < 0)
        return;
    if (tableColumn < 1) { // the number column is never the current cell
        table->setCurrentCell(tableRow, 1);
        return;
    }
    table->setProperty(kHelpIdProperty, helpIdOf(tableColumn));
}

// On an empty row only the RX cell can be edited.
void ChannelGrid::Impl::applyEmptyRowRule() {
    if (isChannelEmpty(state.image, row()) && column() != static_cast<int>(GridColumn::Rx))
        setCurrentCell(row(), static_cast<int>(GridColumn::Rx));
}

void ChannelGrid::Impl::openCellEditor() {
    cells->commit();
    const int channel = row();
    const int col = column();
    const QString text = cellText(channel, col);
    QWidget* editor = nullptr;
    if (col == kNameColumn) {
        cells->open(builtNameEditor(), channel - 1, col);
        return;
    }
    switch (static_cast<GridColumn>(col)) {
    case GridColumn::Rx:
    case GridColumn::Tx:
        editor = builtTextEditor();
        break;
    case GridColumn::Decode:
    case GridColumn::Encode: {
        // A stored code past the list's end matches no entry: nothing is selected, and leaving
        // the editor without a choice keeps the stored code.
        QComboBox* list = builtToneEditor();
        list->setCurrentIndex(list->findText(text));
        editor = list;
        break;
    }
    case GridColumn::Power:
    case GridColumn::Scan: {
        const bool power = col == static_cast<int>(GridColumn::Power);
        QComboBox* list = builtPowerScanEditor();
        list->clear();
        list->addItems(
            {localText(power ? Text::Low : Text::No), localText(power ? Text::High : Text::Yes)});
        // Anything but item 0 shows as item 1: a channel on Mid power opens on High.
        list->setCurrentIndex(text == list->itemText(0) ? 0 : 1);
        editor = list;
        break;
    }
    }
    editor->setProperty(kHelpIdProperty, helpIdOf(col));
    cells->open(editor, channel - 1, col);
}

void ChannelGrid::Impl::commitEditor(const QWidget* editor, int channel, GridColumn col) {
    if (editor == nameEditor) {
        const QString text = nameEditor->text();
        // Unchanged text writes nothing, so a stored name the box could not hold stays.
        if (text != cells->savedText() && !isChannelEmpty(state.image, channel))
            writeChannelName(state.image, channel, text.toStdString());
        showRow(channel);
    } else if (editor == textEditor) {
        const std::string text = textEditor->text().toStdString();
        if (col == GridColumn::Rx)
            applyUpdate(channel, commitChannelRx(state.image, state.bandLimits, channel, text));
        else
            applyUpdate(channel, commitChannelTx(state.image, state.bandLimits, channel, text));
    } else if (editor == toneEditor) {
        const int position = toneEditor->currentIndex();
        // The editors of columns 3-6 open on rows in use only; the check keeps a record of an
        // empty channel from being written should that ever change.
        if (position < 0 || isChannelEmpty(state.image, channel))
            return;
        const ToneSlot slot = col == GridColumn::Decode ? ToneSlot::Decode : ToneSlot::Encode;
        applyUpdate(channel, commitChannelTone(state.image, channel, slot, position));
    } else if (editor == powerScanEditor) {
        const QString text = powerScanEditor->currentText();
        if (isChannelEmpty(state.image, channel))
            return;
        if (col == GridColumn::Power) {
            const int power = text == localText(Text::High) ? record::kPowerHigh : 0;
            applyUpdate(channel, commitChannelPower(state.image, channel, power));
        } else {
            applyUpdate(channel,
                        commitChannelScan(state.image, channel, text == localText(Text::Yes)));
        }
    }
}

// Refreshing or emptying the grid replaces what an open editor was editing: it closes unsaved.
void ChannelGrid::Impl::closeEditorWithoutCommit() {
    cells->close();
}

void ChannelGrid::Impl::commitPendingEdit() {
    if (!cells->isOpen())
        return;
    cells->commit();
    table->setFocus(Qt::OtherFocusReason);
}

bool ChannelGrid::Impl::gridKey(QKeyEvent* event) {
    if (ranCommand(event))
        return true;
    if (isEnter(event)) {
        applyEmptyRowRule();
        openCellEditor();
        return true;
    }
    // A character a name can hold starts the name editor with it.
    const QString typed = event->text();
    if (column() == kNameColumn && !typed.isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        channelNameCharacter(typed.front().unicode())) {
        applyEmptyRowRule();
        if (column() == kNameColumn) {
            openCellEditor();
            nameEditor->clear();
            nameEditor->insert(typed);
        }
        return true;
    }
    if (const auto character = typedCellCharacter(event, CellKeys::Frequency)) {
        const int col = column();
        if (col != static_cast<int>(GridColumn::Rx) && col != static_cast<int>(GridColumn::Tx))
            return true;
        applyEmptyRowRule();
        openCellEditor();
        textEditor->setText(QString(*character)); // the caret ends up after it
        return true;
    }
    // Typed characters do not search the cells; the other keys navigate.
    return typesPrintable(event);
}

bool ChannelGrid::Impl::textEditorKey(QKeyEvent* event) {
    if (ranCommand(event))
        return true;
    if (isEnter(event)) {
        const int channel = cells->row() + 1, col = cells->column();
        commitPendingEdit();
        if (col < kGridDataColumns)
            setCurrentCell(channel, col + 1);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cells->cancel();
        table->setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (const auto character = typedCellCharacter(event, CellKeys::Frequency)) {
        textEditor->insert(QString(*character)); // the filter refuses a tenth character
        return true;
    }
    // Any other character is ignored; keys that type nothing (arrows, Home, End) still work.
    return !event->text().isEmpty();
}

bool ChannelGrid::Impl::nameEditorKey(QKeyEvent* event) {
    if (ranCommand(event))
        return true;
    if (isEnter(event)) {
        commitPendingEdit();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cells->close();
        table->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// The tone, power and scan lists: Enter moves on Decode -> Encode -> TX Power -> Scan -> the
// next row's RX; Esc leaves the cell as it was, as in the frequency editor.
bool ChannelGrid::Impl::listEditorKey(QKeyEvent* event) {
    if (ranCommand(event))
        return true;
    if (event->key() == Qt::Key_Escape) {
        cells->cancel();
        table->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!isEnter(event))
        return false;
    const int channel = cells->row() + 1, col = cells->column();
    commitPendingEdit();
    if (col != static_cast<int>(GridColumn::Scan)) {
        setCurrentCell(channel, col + 1);
    } else if (channel < kChannelCount) {
        setCurrentCell(channel + 1, static_cast<int>(GridColumn::Rx));
        table->scrollToItem(cell(channel + 1, static_cast<int>(GridColumn::Rx)));
    }
    return true;
}

bool ChannelGrid::Impl::ranCommand(const QKeyEvent* event) {
    const std::optional<Command> command = commandKey(event);
    if (command)
        runCommand(*command);
    return command.has_value();
}

void ChannelGrid::Impl::runCommand(Command command) {
    switch (command) {
    case Command::Copy:
        copyChannel();
        break;
    case Command::Paste:
        pasteChannel();
        break;
    case Command::Delete:
        deleteChannel();
        break;
    case Command::Insert:
        insertChannel();
        break;
    }
}

std::vector<int> ChannelGrid::Impl::selectedChannels() const {
    std::vector<int> channels;
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes())
        if (index.column() >= 1)
            channels.push_back(index.row() + 1);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    if (channels.size() < 2)
        return {row()};
    return channels;
}

// Rows first..last become the selection, the current cell at the RX column of the first.
void ChannelGrid::Impl::selectChannels(int first, int last) {
    setCurrentCell(first, static_cast<int>(GridColumn::Rx));
    if (last > first)
        table->setRangeSelected(
            QTableWidgetSelectionRange(first - 1, 1, last - 1, kGridDataColumns), true);
}

bool ChannelGrid::Impl::askToGoOn(const QString& text) {
    Prompt question;
    question.text = text;
    question.buttons = PromptButtons::YesNo;
    question.icon = PromptIcon::Exclamation;
    question.defaultAnswer = PromptAnswer::No;
    return prompter.ask(question) == PromptAnswer::Yes;
}

void ChannelGrid::Impl::copyChannel() {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    if (channels.size() > 1) { // empty rows included, in order
        std::vector<ChannelClipboard> copied;
        for (const int channel : channels)
            copied.push_back(copyAnyChannel(state.image, channel));
        QGuiApplication::clipboard()->setMimeData(channelsMimeData(state.image, channels, copied));
        updatePasteAvailable();
        table->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int channel = row();
    const std::optional<ChannelClipboard> copied = orvel::copyChannel(state.image, channel);
    if (!copied)
        return;
    QGuiApplication::clipboard()->setMimeData(channelsMimeData(state.image, {channel}, {*copied}));
    updatePasteAvailable();
    setCurrentCell(channel, static_cast<int>(GridColumn::Rx));
    table->setFocus(Qt::OtherFocusReason);
}

// Pastes what the system clipboard holds now, and nothing else: channels copied in an Orvel
// window (this one or another), else a channel list copied from a spreadsheet or a text
// editor. Anything else on it is not pasted, and the user is told why; an empty clipboard
// (nothing copied, or New or Open since) leaves nothing to say.
void ChannelGrid::Impl::pasteChannel() {
    commitPendingEdit();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->formats().isEmpty())
        return;
    if (const std::optional<std::vector<ChannelClipboard>> copied = channelsFromMimeData(*data)) {
        pasteCopiedChannels(*copied);
    } else if (!data->hasText()) {
        tell(localText(Text::NothingToPaste));
    } else if (const csv::ChannelCsvImport list =
                   csv::readPastedChannels(data->text().toStdString(), state.bandLimits, row());
               list.isList) {
        pasteList(list);
    } else {
        tell(localText(Text::NothingPastedNotAList));
    }
}

// The pasted rows are shown as the image now holds them (not as the texts the copied rows
// showed then), so that they read in the current language like every other row.
void ChannelGrid::Impl::pasteCopiedChannels(const std::vector<ChannelClipboard>& copied) {
    const int channel = row();
    const int count = static_cast<int>(copied.size());
    if (count > 1) {
        // Several rows ask before they run past channel 128 or overwrite channels in use.
        const PasteReach reach = pasteReach(state.image, channel, count);
        QStringList lines;
        if (reach.leftOut > 0)
            lines << localText(Text::ChannelsLeftOut).arg(reach.leftOut);
        if (reach.overwritten > 0)
            lines << localText(Text::ChannelsOverwritten).arg(reach.overwritten);
        if (!lines.isEmpty() && !askToGoOn(lines.join(u'\n') + u'\n' + localText(Text::Continue)))
            return;
    }
    const int pasted = command::pasteChannels(history, state.image, channel, copied);
    for (int ch = channel; ch < channel + pasted; ++ch)
        showRow(ch);
    if (count > 1) {
        selectChannels(channel, channel + pasted - 1);
        table->setFocus(Qt::OtherFocusReason);
        return;
    }
    setCurrentCell(channel, static_cast<int>(GridColumn::Rx));
    table->setFocus(Qt::OtherFocusReason);
}

// A channel list from the clipboard's text, stored from the current row down by the rules of
// the CSV import; rows it refuses are reported.
void ChannelGrid::Impl::pasteList(const csv::ChannelCsvImport& list) {
    int overwritten = 0;
    for (const csv::ImportedChannel& imported : list.channels)
        overwritten += isChannelEmpty(state.image, imported.channel) ? 0 : 1;
    if (overwritten > 0 && !askToGoOn(localText(Text::ChannelsOverwritten).arg(overwritten) +
                                      u'\n' + localText(Text::Continue)))
        return;
    if (!list.channels.empty()) {
        command::pasteChannelList(history, state.image, list);
        for (const csv::ImportedChannel& imported : list.channels)
            showRow(imported.channel);
        selectChannels(list.channels.front().channel, list.channels.back().channel);
        table->setFocus(Qt::OtherFocusReason);
    }
    if (list.refused.empty())
        return;
    QString text = localText(Text::RowsRefused);
    for (const csv::RefusedRow& refused : list.refused)
        text += u'\n' + QString::fromStdString(csv::refusedRowText(refused));
    tell(text);
}

void ChannelGrid::Impl::tell(const QString& text) {
    prompter.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                  PromptAnswer::Ok});
}

void ChannelGrid::Impl::clearChannel() {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    command::clearChannels(history, state.image, channels);
    for (const int channel : channels)
        showRow(channel);
}

void ChannelGrid::Impl::deleteChannel() {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    command::deleteChannels(history, state.image, channels);
    showRowsFrom(channels.front());
    if (channels.size() > 1)
        setCurrentCell(channels.front(), column());
}

void ChannelGrid::Impl::insertChannel() {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    const int channel = channels.front();
    const int count = static_cast<int>(channels.size());
    // One row asks in the radio's own words; several count the channels that fall off.
    if (count == 1 && insertWouldDropChannel(state.image) &&
        !askToGoOn(localText(Text::ChannelOverflow) + u'\n' +
                   localText(Text::LastChannelWillBeDeleted)))
        return;
    if (const int dropped = channelsDroppedByInsert(state.image, count);
        count > 1 && dropped > 0 &&
        !askToGoOn(localText(Text::ChannelOverflow) + u'\n' +
                   localText(Text::ChannelsDeleted).arg(dropped)))
        return;
    command::insertChannels(history, state.image, channel, count);
    showRowsFrom(channel);
    if (count > 1)
        selectChannels(channel, channel + count - 1);
}

// The selected rows move by one row; the selection and the current cell go with them.
void ChannelGrid::Impl::moveChannels(MoveDirection direction) {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    if (!command::moveChannels(history, state.image, channels, direction))
        return;
    for (const int channel : channels)
        for (const int ch : {channel - 1, channel, channel + 1})
            if (ch >= 1 && ch <= kChannelCount)
                showRow(ch);
    const int step = direction == MoveDirection::Up ? -1 : 1;
    const int col = column();
    const int current = row() + step;
    table->clearSelection();
    for (const int channel : channels)
        table->setRangeSelected(
            QTableWidgetSelectionRange(channel + step - 1, 1, channel + step - 1, kGridDataColumns),
            true);
    table->selectionModel()->setCurrentIndex(table->model()->index(current - 1, col),
                                             QItemSelectionModel::NoUpdate);
    table->setFocus(Qt::OtherFocusReason);
}

// Selected rows dropped in front of channel `before`: they land there as one block, in order.
void ChannelGrid::Impl::dropChannels(int before) {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    const int landing = command::dropChannels(history, state.image, channels, before);
    showRowsFrom(1);
    selectChannels(landing, landing + int(channels.size()) - 1);
    table->setFocus(Qt::OtherFocusReason);
}

void ChannelGrid::Impl::sortChannels(SortKey key) {
    commitPendingEdit();
    const std::vector<int> channels = selectedChannels();
    if (channels.size() < 2)
        return;
    command::sortChannels(history, state.image, channels, key);
    for (const int channel : channels)
        showRow(channel);
}

bool ChannelGrid::Impl::eventFilter(QObject* watched, QEvent* event) {
    // The service gesture: releasing the right mouse button with Ctrl+Alt held (no Shift) over
    // the "CH" header cell opens the memory map editor. Other releases there do nothing.
    if (watched == table->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto held = mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                    Qt::AltModifier | Qt::MetaModifier);
            if (mouse->button() == Qt::RightButton &&
                held == (Qt::ControlModifier | Qt::AltModifier) &&
                table->horizontalHeader()->logicalIndexAt(mouse->position().toPoint()) == 0)
                emit q.memoryMapRequested();
        }
        return false;
    }

    const bool isText = watched == textEditor;
    const bool isTone = watched == toneEditor;
    const bool isPowerScan = watched == powerScanEditor;
    const bool isName = watched == nameEditor;
    if (!isText && !isTone && !isPowerScan && !isName)
        return false;

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (commandKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isText)
            return textEditorKey(key);
        if (isName)
            return nameEditorKey(key);
        return listEditorKey(key);
    }
    case QEvent::ContextMenu:
        return isText; // the standard edit menu never shows over the frequency editor
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        if (!isText)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            return false;
        // Other buttons: nothing on the press, the "MemCH Edit" menu on the release.
        if (event->type() == QEvent::MouseButtonRelease && popupMenu)
            popupMenu->exec(mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

ChannelGrid::ChannelGrid(AppState& state, Prompter& prompter, EditHistory& history, QWidget* parent)
    : QGroupBox(parent) {
    setObjectName(QStringLiteral("fraMemChannel"));
    impl_ = std::make_unique<Impl>(*this, state, prompter, history);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { impl_->updatePasteAvailable(); });
    applyLanguage();
    impl_->setCurrentCell(1, static_cast<int>(GridColumn::Rx)); // the cells show the image
}

ChannelGrid::~ChannelGrid() {
    QGuiApplication::clipboard()->disconnect(this);
}

void ChannelGrid::applyLanguage() {
    setTitle(localText(Text::MemoryChannel));
    impl_->table->setAccessibleName(localText(Text::MemoryChannel));
    impl_->table->horizontalHeaderItem(0)->setText(localText(Text::Ch));
    for (int c = 1; c <= kGridDataColumns; ++c)
        impl_->table->horizontalHeaderItem(c)->setText(localText(kHeaderTexts[c - 1]));
    if (impl_->tones)
        impl_->tones->applyLanguage();
    if (impl_->namesShown)
        impl_->table->horizontalHeaderItem(kNameColumn)->setText(localText(Text::Name));
}

void ChannelGrid::setNameColumnShown(bool shown) {
    if (shown != impl_->namesShown)
        impl_->setNamesShown(shown);
}

void ChannelGrid::refreshFromImage() {
    impl_->closeEditorWithoutCommit();
    impl_->showRowsFrom(1);
    impl_->setCurrentCell(1, static_cast<int>(GridColumn::Rx));
}

void ChannelGrid::showImage() {
    impl_->closeEditorWithoutCommit();
    impl_->showRowsFrom(1);
}

void ChannelGrid::clearRows() {
    impl_->closeEditorWithoutCommit();
    for (int ch = 1; ch <= kChannelCount; ++ch)
        for (int c = 1; c <= kGridDataColumns; ++c)
            impl_->cell(ch, c)->setText(QString());
    impl_->setCurrentCell(1, static_cast<int>(GridColumn::Rx));
    impl_->table->setFocus(Qt::OtherFocusReason);
}

void ChannelGrid::commitPendingEdit() {
    impl_->commitPendingEdit();
}

int ChannelGrid::currentRow() const {
    return impl_->row();
}
int ChannelGrid::currentColumn() const {
    return impl_->column();
}

void ChannelGrid::selectChannel(int channel) {
    if (channel >= 1 && channel <= kChannelCount)
        impl_->setCurrentCell(channel, impl_->column());
}

void ChannelGrid::setEditorPopupMenu(QMenu* menu) {
    impl_->popupMenu = menu;
}

void ChannelGrid::moveChannels(MoveDirection direction) {
    impl_->moveChannels(direction);
}
void ChannelGrid::sortChannels(SortKey key) {
    impl_->sortChannels(key);
}
void ChannelGrid::addTableAction(QAction* action) {
    impl_->table->addAction(action);
}
void ChannelGrid::setRowPopupMenu(QMenu* menu) {
    impl_->table->rowMenu = menu;
}

bool ChannelGrid::findChannel(const QString& text) {
    commitPendingEdit();
    const std::optional<int> found =
        orvel::findChannel(impl_->state.image, text.trimmed().toStdString(), currentRow());
    if (!found)
        return false;
    impl_->setCurrentCell(*found, static_cast<int>(GridColumn::Rx));
    impl_->table->scrollToItem(impl_->cell(*found, static_cast<int>(GridColumn::Rx)));
    impl_->table->setFocus(Qt::OtherFocusReason);
    return true;
}
void ChannelGrid::copyChannel() {
    impl_->copyChannel();
}
void ChannelGrid::pasteChannel() {
    impl_->pasteChannel();
}
void ChannelGrid::clearChannel() {
    impl_->clearChannel();
}
void ChannelGrid::deleteChannel() {
    impl_->deleteChannel();
}
void ChannelGrid::insertChannel() {
    impl_->insertChannel();
}

bool ChannelGrid::Impl::canPaste() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    if (data->hasFormat(kChannelsMimeType))
        return true;
    return data->hasText() && csv::isPastableChannelText(data->text().toStdString());
}

void ChannelGrid::Impl::updatePasteAvailable() {
    if (canPaste() == pasteAvailable)
        return;
    pasteAvailable = !pasteAvailable;
    emit q.pasteAvailableChanged(pasteAvailable);
}

bool ChannelGrid::canPaste() const {
    return impl_->canPaste();
}

void ChannelGrid::forgetClipboard() {
    // Channels this program put on the system clipboard go; anything else stays.
    QClipboard* system = QGuiApplication::clipboard();
    if (const QMimeData* data = system->mimeData(); data && data->hasFormat(kChannelsMimeType))
        system->clear();
    impl_->updatePasteAvailable();
}

void ChannelGrid::refreshRow(int channel) {
    if (channel >= 1 && channel <= kChannelCount)
        impl_->showRow(channel);
}

} // namespace orvel

#include "channel_grid.moc"
