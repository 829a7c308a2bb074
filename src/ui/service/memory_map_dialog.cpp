// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_map_dialog.h"

#include "common/cell_editor.h"
#include "common/text_box.h"
#include "dialogs/settings_controls.h"
#include "prompter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace orvel {

namespace {

// Each grid row is one block of kColumns bytes, so row r, column c is byte r * kColumns + c. With
// 16 columns, row 2 column 5 is byte 37.
constexpr int kColumns = kBlockSize;
constexpr int kRows = kBlockCount;
// Only this many rows fit in the fixed height; the rest are reached by the vertical scroll bar.
constexpr int kRowsShown = 16;

// Two uppercase hex digits with a leading zero: 10 gives "0A" and 255 gives "FF".
QString hexByte(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Reads one uppercase hex digit by its character code: '7' (55) minus 48 is 7, and 'C' (67) minus
// 55 is 12.
int nibble(QChar c) {
    const int code = c.unicode();
    return code > '9' ? code - 55 : code - 48;
}

} // namespace

// Impl is a QObject so that it can filter the editor's keys and own the connections. q is the
// dialog it builds its widgets into.
class MemoryMapDialog::Impl : public QObject {
  public:
    Impl(MemoryMapDialog& dialog, MemoryImage& image);

    void openEditor(std::optional<QChar> typed);
    void commitEdit(int row, int column);
    void moveOn();
    void showAddress(int row, int column);
    void store();

    bool eventFilter(QObject* watched, QEvent* event) override;

    MemoryMapDialog& q;
    MemoryImage& image;
    KeyedTable* grid = nullptr;
    NumberBox* editor = nullptr;
    CellEditor* cells = nullptr;
    QLabel* address = nullptr;
};

MemoryMapDialog::Impl::Impl(MemoryMapDialog& dialog, MemoryImage& memory)
    : q(dialog), image(memory) {
    grid = new KeyedTable(kRows, kColumns, &q);
    grid->setObjectName(QStringLiteral("msgMemory"));
    grid->setAccessibleName(q.windowTitle());
    // The built-in editing is off. Every edit goes through the CellEditor made below, whose
    // committed signal writes the cell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of walking through its cells, so the tab order set further down
    // holds.
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* columns = grid->horizontalHeader();
    QHeaderView* rows = grid->verticalHeader();
    for (QHeaderView* header : {columns, rows}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    QStringList columnTitles;
    for (int c = 0; c < kColumns; ++c)
        columnTitles << QString::number(c, 16).toUpper();
    grid->setHorizontalHeaderLabels(columnTitles);
    QStringList rowTitles;
    for (int r = 0; r < kRows; ++r)
        rowTitles << hexByte(r) + QLatin1Char('_');
    grid->setVerticalHeaderLabels(rowTitles);

    const ImageBytes& bytes = image.exportBytes();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item =
                new QTableWidgetItem(hexByte(bytes[static_cast<std::size_t>(r * kColumns + c)]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    // Each column is as wide as "WW" plus 10 pixels, and the row header takes two such widths. The
    // fixed size adds every column, the scroll bar and both frame edges, so no horizontal
    // scrolling is needed. The height is the header plus kRowsShown rows.
    const int cellWidth = grid->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10;
    columns->setDefaultSectionSize(cellWidth);
    rows->setFixedWidth(2 * cellWidth);
    grid->setFixedSize(rows->width() + kColumns * cellWidth +
                           grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth(),
                       columns->sizeHint().height() + kRowsShown * grid->rowHeight(0) +
                           2 * grid->frameWidth());
    grid->setCurrentCell(0, 0);

    editor = new NumberBox(NumberBox::Digits::Hex, 2, &q);
    editor->setObjectName(QStringLiteral("txtMemory"));
    editor->setAlignment(Qt::AlignCenter);
    editor->installEventFilter(this);
    // OnScroll::Cancel: scrolling the grid while the editor is open drops the edit.
    cells = new CellEditor(grid, &q, CellEditor::OnScroll::Cancel, this);
    cells->add(editor);
    QObject::connect(cells, &CellEditor::committed, this,
                     [this](QWidget*, int row, int column) { commitEdit(row, column); });

    address = new QLabel(QStringLiteral("0000"), &q);
    address->setObjectName(QStringLiteral("lblAddr"));
    address->setAlignment(Qt::AlignCenter);
    address->setFrameShape(QFrame::StyledPanel);
    address->setFrameShadow(QFrame::Sunken);
    address->setMinimumWidth(address->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 24);

    auto* ok = new QPushButton(localText(Text::Ok), &q);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(localText(Text::Cancel), &q);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &q, &MemoryMapDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &q, &MemoryMapDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(address);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(&q);
    layout->addWidget(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(editor, grid);
    QWidget::setTabOrder(grid, ok);
    QWidget::setTabOrder(ok, cancel);

    // Hex digit keys typed on the grid open the editor on the current cell through openEditor,
    // passing the key that opened it.
    cells->openOn(grid, CellKeys::HexDigits,
                  [this](std::optional<QChar> typed) { openEditor(typed); });
    // This is connected after setCurrentCell(0, 0), so the label keeps its initial "0000" until
    // the current cell first moves.
    QObject::connect(grid, &QTableWidget::currentCellChanged, this,
                     [this](int row, int column, int, int) { showAddress(row, column); });
    grid->setFocus(Qt::OtherFocusReason);
}

// Qt reports -1 when there is no current cell. The label joins the row title, underscore included,
// with the column digit: row 0x1A, column 11 shows "1A_B".
void MemoryMapDialog::Impl::showAddress(int row, int column) {
    if (row < 0 || column < 0)
        return;
    address->setText(grid->verticalHeaderItem(row)->text().left(3) +
                     grid->horizontalHeaderItem(column)->text().right(1));
}

void MemoryMapDialog::Impl::openEditor(std::optional<QChar> typed) {
    // Clamping to 0 keeps the editor on a real cell when the grid reports no current one.
    cells->open(editor, std::max(0, grid->currentRow()), std::max(0, grid->currentColumn()));
    if (typed)
        editor->setText(QString(*typed)); // the caret ends up after it
}

// store() needs exactly two digits in every cell. An emptied editor writes "FF", and a single
// digit gets a leading zero, so "A" becomes "0A".
void MemoryMapDialog::Impl::commitEdit(int row, int column) {
    QString text = editor->text();
    if (text.isEmpty())
        text = QStringLiteral("FF");
    else if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    grid->item(row, column)->setText(text);
}

// Enter steps one cell right, or to the start of the next row. On the last cell of the last row it
// stays put. The position comes from the cell being edited, not from the grid's current cell.
void MemoryMapDialog::Impl::moveOn() {
    int row = cells->row(), column = cells->column();
    if (column < kColumns - 1)
        ++column;
    else if (row < kRows - 1) {
        ++row;
        column = 0;
    }
    // The value is committed into the edited cell before the move. Moving the current cell can
    // scroll the grid, and a scroll cancels an open edit.
    cells->commit();
    grid->setCurrentCell(row, column);
}

void MemoryMapDialog::Impl::store() {
    // An edit still open when OK is pressed is committed first, so it is kept.
    cells->commit();
    // Every byte is overwritten from the grid, so none of the zero start is left. For example,
    // "3F" becomes 3 * 16 + 15 = 63.
    ImageBytes bytes{};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString text = grid->item(r, c)->text();
            bytes[static_cast<std::size_t>(r * kColumns + c)] =
                static_cast<Byte>(nibble(text.at(0)) * 16 + nibble(text.at(1)));
        }
    }
    image.importBytes(bytes);
}

// These keys are handled only while the editor is open. Returning true keeps the key from the
// dialog, where Escape would otherwise reject it.
bool MemoryMapDialog::Impl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor && event->type() == QEvent::KeyPress && cells->isOpen()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            moveOn();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cells->cancel();
            return true;
        }
    }
    return false;
}

MemoryMapDialog::MemoryMapDialog(MemoryImage& image, QWidget* parent)
    : QDialog(parent, settingsDialogFlags()) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    setWindowTitle(QStringLiteral("Memory Map"));
    setWindowIcon(QApplication::windowIcon());
    // Impl is built after the title is set because it names the grid with windowTitle().
    impl_ = std::make_unique<Impl>(*this, image);
}

MemoryMapDialog::~MemoryMapDialog() = default;

void MemoryMapDialog::accept() {
    // The image is written before QDialog::accept ends exec, so editMemoryMap's caller sees the
    // new bytes once it returns true.
    impl_->store();
    QDialog::accept();
}

bool editMemoryMap(QWidget* parent, AppState& state) {
    MemoryMapDialog dialog(state.image, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
