#include "memory_map_dialog.h"

#include "common/grid_keys.h"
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

constexpr int kOkText = 1102, kCancelText = 1103;
constexpr int kColumns = kBlockSize;
constexpr int kRows = kBlockCount;
constexpr int kRowsShown = 16;

QString hexByte(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int nibble(QChar c) {
    const int code = c.unicode();
    return code > '9' ? code - 55 : code - 48;
}

} // namespace

class MemoryMapDialog::Impl : public QObject {
  public:
    Impl(MemoryMapDialog& dialog, MemoryImage& image);
    ~Impl() override;

    void openEditor(const std::optional<QChar>& typed);
    void commitEdit();
    void cancelEdit();
    void closeEditor();
    void moveOn();
    bool gridKey(QKeyEvent* event);
    void showAddress(int row, int column);
    void store();

    bool eventFilter(QObject* watched, QEvent* event) override;

    MemoryMapDialog& q;
    MemoryImage& image;
    KeyedTable* grid = nullptr;
    NumberBox* editor = nullptr;
    QLabel* address = nullptr;
    bool editing = false;
    int editRow = 0, editColumn = 0;
    QString savedText;
};

MemoryMapDialog::Impl::Impl(MemoryMapDialog& dialog, MemoryImage& memory)
    : q(dialog), image(memory) {
    grid = new KeyedTable(kRows, kColumns, &q);
    grid->setObjectName(QStringLiteral("msgMemory"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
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
    editor->hide();
    editor->installEventFilter(this);
    editor->onLeft = [this](Qt::FocusReason) { commitEdit(); };

    address = new QLabel(QStringLiteral("0000"), &q);
    address->setObjectName(QStringLiteral("lblAddr"));
    address->setAlignment(Qt::AlignCenter);
    address->setFrameShape(QFrame::StyledPanel);
    address->setFrameShadow(QFrame::Sunken);
    address->setMinimumWidth(address->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 24);

    auto* ok = new QPushButton(localText(kOkText), &q);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(localText(kCancelText), &q);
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

    grid->keyHandler = [this](QKeyEvent* event) { return gridKey(event); };
    grid->leftRelease = [this] { openEditor(std::nullopt); };
    QObject::connect(grid, &QTableWidget::currentCellChanged, this,
                     [this](int row, int column, int, int) { showAddress(row, column); });
    // The editor does not follow a scrolled cell: scrolling drops the edit.
    for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (editing)
                cancelEdit();
        });
    grid->setFocus(Qt::OtherFocusReason);
}

MemoryMapDialog::Impl::~Impl() {
    grid->keyHandler = nullptr;
    grid->leftRelease = nullptr;
    editor->onLeft = nullptr;
}

void MemoryMapDialog::Impl::showAddress(int row, int column) {
    if (row < 0 || column < 0)
        return;
    address->setText(grid->verticalHeaderItem(row)->text().left(3) +
                     grid->horizontalHeaderItem(column)->text().right(1));
}

void MemoryMapDialog::Impl::openEditor(const std::optional<QChar>& typed) {
    if (editing)
        commitEdit();
    const int row = std::max(0, grid->currentRow());
    const int column = std::max(0, grid->currentColumn());
    QTableWidgetItem* item = grid->item(row, column);
    grid->scrollToItem(item);
    editor->setGeometry(cellRectIn(grid, item, &q));
    savedText = item->text();
    editRow = row;
    editColumn = column;
    editing = true;
    editor->setText(savedText);
    showCellEditor(editor); // the focus selects the whole text
    if (typed) {
        editor->setText(QString(*typed)); // the caret ends up after it
        editor->deselect();
    }
}

void MemoryMapDialog::Impl::closeEditor() {
    editing = false; // before hiding: losing the focus must not commit again
    if (editor->hasFocus())
        grid->setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->clear();
}

void MemoryMapDialog::Impl::commitEdit() {
    if (!editing)
        return;
    QString text = editor->text();
    if (text.isEmpty())
        text = QStringLiteral("FF");
    else if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    grid->item(editRow, editColumn)->setText(text);
    closeEditor();
}

void MemoryMapDialog::Impl::cancelEdit() {
    if (!editing)
        return;
    grid->item(editRow, editColumn)->setText(savedText);
    closeEditor();
}

void MemoryMapDialog::Impl::moveOn() {
    int row = editRow, column = editColumn;
    if (column < kColumns - 1)
        ++column;
    else if (row < kRows - 1) {
        ++row;
        column = 0;
    }
    commitEdit();
    grid->setCurrentCell(row, column);
}

bool MemoryMapDialog::Impl::gridKey(QKeyEvent* event) {
    if (isEnterKey(event)) {
        openEditor(std::nullopt);
        return true;
    }
    if (const auto digit = typedCellCharacter(event, CellKeys::HexDigits)) {
        openEditor(digit);
        return true;
    }
    // Other typed characters do not search the cells; the remaining keys navigate.
    return typesPrintable(event);
}

void MemoryMapDialog::Impl::store() {
    commitEdit();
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

bool MemoryMapDialog::Impl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor && event->type() == QEvent::KeyPress && editing) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            moveOn();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cancelEdit();
            return true;
        }
    }
    return false;
}

MemoryMapDialog::MemoryMapDialog(MemoryImage& image, QWidget* parent)
    : QDialog(parent, settingsDialogFlags()), impl_(nullptr) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    setWindowTitle(QStringLiteral("Memory Map"));
    setWindowIcon(QApplication::windowIcon());
    impl_ = new Impl(*this, image);
}

MemoryMapDialog::~MemoryMapDialog() {
    delete impl_;
}

void MemoryMapDialog::accept() {
    impl_->store();
    QDialog::accept();
}

bool editMemoryMap(QWidget* parent, AppState& state) {
    MemoryMapDialog dialog(state.image, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvel
