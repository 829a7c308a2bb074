// SPDX-License-Identifier: GPL-3.0-or-later
#include "broadcast_dialog.h"

#include "common/cell_editor.h"
#include "common/finish_click.h"
#include "common/grid_keys.h"
#include "common/text_box.h"
#include "image/frequency.h"
#include "settings/broadcast_channels.h"
#include "settings_controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace orvel {

namespace {

// Column 0 holds the fixed channel numbers; every edit and every stored value lives in this
// column.
constexpr int kFrequencyColumn = 1;
constexpr int kEditorInset = 2; // the editor's text starts a little right of the cell's edge
constexpr int kRowsShown = 13;  // the grid scrolls through the rest
// store reads this role, not the text, so the shown format never reaches the image; for example,
// 87.5 MHz is kept as 8750000.
constexpr int kValueRole = Qt::UserRole; // a cell's frequency in units of 10 Hz; 0 when empty

} // namespace

// A QObject so that it can filter the header's mouse events and serve as the context of the grid
// and editor connections, which end with it.
class BroadcastDialog::Impl : public QObject {
  public:
    Impl(BroadcastDialog& dialog, MemoryImage& image, Prompter& prompter);

    QTableWidgetItem* cell(int row) const { return grid->item(row, kFrequencyColumn); }
    void showFrequency(int row, Frequency value);
    void openEditor(std::optional<QChar> typed);
    void commitEdit(int row);
    void store();

    bool eventFilter(QObject* watched, QEvent* event) override;

    BroadcastDialog& q;
    MemoryImage& image;
    Prompter& prompter;
    SettingList* channel = nullptr;
    KeyedTable* grid = nullptr;
    FrequencyBox* editor = nullptr;
    CellEditor* cells = nullptr;
};

BroadcastDialog::Impl::Impl(BroadcastDialog& dialog, MemoryImage& memory, Prompter& messages)
    : q(dialog), image(memory), prompter(messages) {
    // Read once; only store writes the image, so Cancel leaves it as it was.
    const BroadcastChannels stored = loadBroadcastChannels(image);

    auto* frame = new QGroupBox(localText(Text::Radio) + localText(Text::Channel), &q);
    frame->setObjectName(QStringLiteral("Frame1"));
    channel = new SettingList(frame);
    channel->setObjectName(QStringLiteral("cboRadioCh"));
    // Entry n-1 is channel n, so the stored selection is used directly as a zero-based index.
    for (int n = 1; n <= kBroadcastChannelCount; ++n)
        channel->addItem(localText(Text::Ch) + QString::number(n));
    channel->setCurrentIndex(stored.selected);
    auto* channelLabel = new QLabel(localText(Text::Channel), frame);
    channelLabel->setObjectName(QStringLiteral("Label1"));
    channelLabel->setBuddy(channel);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(channelLabel);
    frameLayout->addWidget(channel);
    frameLayout->addStretch(1);

    grid = new KeyedTable(kBroadcastChannelCount, 2, &q);
    grid->setObjectName(QStringLiteral("MSRadioGrid"));
    grid->setAccessibleName(localText(Text::Radio)); // the dialog's title; the grid has no caption
    // Qt never edits a cell itself; all editing goes through the FrequencyBox that the CellEditor
    // opens over a cell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control rather than walking its cells.
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->verticalHeader()->hide();
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    grid->setHorizontalHeaderItem(
        0, new QTableWidgetItem(localText(Text::Radio) + localText(Text::Ch)));
    grid->setHorizontalHeaderItem(
        1, new QTableWidgetItem(localText(Text::Frequency) + QStringLiteral("(MHz)")));
    const QPalette palette = grid->palette();
    for (int row = 0; row < kBroadcastChannelCount; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setFlags(Qt::NoItemFlags); // the fixed column: never current, never selected
        number->setTextAlignment(Qt::AlignCenter);
        number->setForeground(palette.buttonText());
        number->setBackground(palette.button());
        grid->setItem(row, 0, number);
        auto* frequency = new QTableWidgetItem;
        frequency->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        frequency->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->setItem(row, kFrequencyColumn, frequency);
        // Fills both the shown text and the value role of the row's frequency cell.
        showFrequency(row, stored.frequencies[static_cast<std::size_t>(row)]);
    }
    grid->resizeColumnToContents(0);
    // The template is about as wide as the widest shown frequency, so no value is cut off; the
    // header's own hint wins when it is wider.
    const int frequencyWidth =
        grid->fontMetrics().horizontalAdvance(QStringLiteral("000.00000000"));
    grid->setColumnWidth(kFrequencyColumn,
                         std::max(frequencyWidth, header->sectionSizeHint(kFrequencyColumn)));
    // Width: both columns, the vertical scroll bar and the frame on each side; height: the header
    // and kRowsShown rows, with the remaining rows reached by scrolling.
    grid->setFixedSize(grid->columnWidth(0) + grid->columnWidth(kFrequencyColumn) +
                           grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth(),
                       header->sizeHint().height() + kRowsShown * grid->rowHeight(0) +
                           2 * grid->frameWidth());
    grid->setCurrentCell(0, kFrequencyColumn);

    // Limit 0: no length limit; the filter still refuses anything but digits and the point.
    editor = new FrequencyBox(0, &q);
    editor->setObjectName(QStringLiteral("txtRadio"));
    editor->setFrame(false);

    auto* ok = new QPushButton(localText(Text::Ok), &q);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(localText(Text::Cancel), &q);
    cancel->setObjectName(QStringLiteral("Command2"));
    QObject::connect(ok, &QPushButton::clicked, &q, &BroadcastDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &q, &BroadcastDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&q);
    layout->addWidget(frame);
    layout->addWidget(grid, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab (and Enter) from the editor goes back to the grid, which commits the edit.
    QWidget::setTabOrder(channel, editor);
    QWidget::setTabOrder(editor, grid);
    QWidget::setTabOrder(grid, ok);
    QWidget::setTabOrder(ok, cancel);

    // The editor is registered with the CellEditor, which opens it over cells and reports each
    // finished edit through committed.
    cells = new CellEditor(grid, &q, CellEditor::OnScroll::Commit, this);
    cells->add(editor);
    // openEditor receives the typed character, if any, that led to the editor being opened.
    cells->openOn(grid, CellKeys::Digits,
                  [this](std::optional<QChar> typed) { openEditor(typed); });
    QObject::connect(cells, &CellEditor::committed, this,
                     [this](QWidget*, int row, int) { commitEdit(row); });
    header->viewport()->installEventFilter(this);
    QObject::connect(grid, &QTableWidget::currentCellChanged, this,
                     [this](int row, int column, int, int) {
                         // Keeps the current cell in the frequency column of its row: a move onto
                         // the number column is sent back, while row -1 (no current cell) is left
                         // alone.
                         if (row >= 0 && column != kFrequencyColumn)
                             grid->setCurrentCell(row, kFrequencyColumn);
                     });
    // The grid takes the focus first, so keys typed at once go to it.
    grid->setFocus(Qt::OtherFocusReason);
}

void BroadcastDialog::Impl::showFrequency(int row, Frequency value) {
    QTableWidgetItem* item = cell(row);
    item->setData(kValueRole, static_cast<qlonglong>(value));
    // 0 is an empty channel and shows as a blank cell, not as a frequency.
    item->setText(value != 0
                      ? QString::fromStdString(formatFrequency(value, FrequencyPattern::Shown))
                      : QString());
}

void BroadcastDialog::Impl::openEditor(std::optional<QChar> typed) {
    // currentRow is -1 when no cell is current; the editor then opens on row 0.
    cells->open(editor, std::max(0, grid->currentRow()), kFrequencyColumn, kEditorInset);
    if (typed)
        editor->showText(QString(*typed)); // the caret ends up after it
}

// The grid shows the clamped value while the message is up.
void BroadcastDialog::Impl::commitEdit(int row) {
    // Empty text stores 0, the empty channel; otherwise the number read from the text goes through
    // checkBroadcastFrequency, and its returned value is stored even when it is out of range.
    const QString text = editor->text();
    std::optional<BroadcastEntry> entry;
    if (!text.isEmpty())
        entry = checkBroadcastFrequency(readEnteredNumber(text.toStdString()));
    showFrequency(row, entry ? entry->value : 0);
    if (entry && entry->outOfRange) {
        Prompt prompt;
        prompt.text = localText(Text::FrequencyIsOutOfRange);
        prompter.ask(prompt);
        finishClickAfterMessage(); // the click on OK that left the editor closes the dialog
    }
}

void BroadcastDialog::Impl::store() {
    // Commits an edit still open in the editor first, so a value that was typed but not yet left
    // is stored too.
    cells->commit();
    BroadcastChannels channels;
    channels.selected = channel->currentIndex();
    for (int row = 0; row < kBroadcastChannelCount; ++row)
        channels.frequencies[static_cast<std::size_t>(row)] =
            cell(row)->data(kValueRole).toLongLong();
    storeBroadcastChannels(image, channels);
}

bool BroadcastDialog::Impl::eventFilter(QObject* watched, QEvent* event) {
    // A left click on the title row opens the editor over the current frequency cell.
    if (watched == grid->horizontalHeader()->viewport() &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        openEditor(std::nullopt);
    // Always false: the header still receives every event, the release included.
    return false;
}

BroadcastDialog::BroadcastDialog(MemoryImage& image, Prompter& prompter, QWidget* parent)
    : QDialog(parent, settingsDialogFlags()) {
    setObjectName(QStringLiteral("frmRadio"));
    setWindowTitle(localText(Text::Radio));
    setWindowIcon(QApplication::windowIcon());
    // Built after the title is set; Impl lays out the dialog and adds its controls to it.
    impl_ = std::make_unique<Impl>(*this, image, prompter);
}

BroadcastDialog::~BroadcastDialog() = default;

void BroadcastDialog::accept() {
    // Stores before closing; QDialog::accept then ends exec with Accepted.
    impl_->store();
    QDialog::accept();
}

bool editBroadcastChannels(QWidget* parent, AppState& state, Prompter& prompter) {
    BroadcastDialog dialog(state.image, prompter, parent);
    // Only OK stores, so the result tells the caller whether the channels were written.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
