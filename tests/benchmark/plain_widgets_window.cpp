// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick for the start-up benchmark: the kinds and numbers of widgets Orvel's main
// window shows (menus, a toolbar of 13 pictures, a VFO panel of labels, boxes and lists, the
// 128-row channel table in a group box, the bottom row and the status bar's clock), built with
// plain Qt and nothing behind them: no image, no settings, no commands. Orvel against it shows
// what the program adds to the window's widgets; the bare window shows what the widgets cost.

#include "plain_widgets_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

namespace {

// A 24-pixel picture drawn at once, as the program's own pictures are made rather than read.
QIcon picture(int hue) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(3, 3, 18, 18, QColor::fromHsv(hue, 160, 200));
    painter.setPen(Qt::darkGray);
    painter.drawRect(3, 3, 17, 17);
    return QIcon(pixmap);
}

void addMenus(QMainWindow* window) {
    struct Menu {
        const char* title;
        int items;
    };
    // 44 items in 8 menus and a submenu, a separator after every third.
    constexpr Menu kMenus[] = {{"&File", 12},
                               {"&Model", 4},
                               {"&Edit", 11},
                               {"&View", 3},
                               {"&Program", 5},
                               {"&Language Setup", 2},
                               {"&Communication Port", 4},
                               {"&Help", 3}};
    for (const Menu& m : kMenus) {
        QMenu* menu = window->menuBar()->addMenu(QLatin1String(m.title));
        for (int i = 1; i <= m.items; ++i) {
            QAction* action = menu->addAction(QStringLiteral("Menu command %1").arg(i));
            if (i == 1)
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
            if (i % 3 == 0)
                menu->addSeparator();
        }
    }
    window->menuBar()->actions().first()->menu()->addMenu(QStringLiteral("Compare with"));
}

void addToolBar(QMainWindow* window) {
    QToolBar* bar = window->addToolBar(QStringLiteral("Tools"));
    bar->setMovable(false);
    for (int i = 0; i < 13; ++i) {
        bar->addAction(picture(i * 27), QStringLiteral("Tool %1").arg(i + 1));
        if (i == 2 || i == 5 || i == 7 || i == 9 || i == 11)
            bar->addSeparator();
    }
}

QGroupBox* vfoPanel() {
    auto* box = new QGroupBox(QStringLiteral("VFO"));
    auto* layout = new QGridLayout(box);
    const char* labels[] = {"RX Freq", "Step", "Offset Freq", "Duplex", "Decode", "Encode"};
    for (int column = 0; column < 6; ++column) {
        layout->addWidget(new QLabel(QLatin1String(labels[column])), 0, column);
        QWidget* control = nullptr;
        if (column == 0 || column == 2) {
            control = new QLineEdit(column == 0 ? QStringLiteral("145.500000")
                                                : QStringLiteral("0.600000"));
        } else {
            auto* list = new QComboBox;
            const int entries = column == 1 ? 8 : column == 3 ? 3 : 51;
            for (int i = 0; i < entries; ++i)
                list->addItem(QStringLiteral("%1.%2").arg(67 + i).arg(i % 10));
            control = list;
        }
        layout->addWidget(control, 1, column);
    }
    layout->addWidget(new QPushButton(QStringLiteral("More")), 1, 6);
    layout->setColumnStretch(7, 1);
    return box;
}

QGroupBox* channelTable() {
    auto* box = new QGroupBox(QStringLiteral("Memory Channel"));
    auto* table = new QTableWidget(128, 7);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels(
        {"CH", "RX Freq", "TX Freq", "Decode", "Encode", "TX Power", "Scan"});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 7; ++column)
            table->setItem(
                row, column,
                new QTableWidgetItem(column == 0 ? QString::number(row + 1) : QString()));
    (new QVBoxLayout(box))->addWidget(table);
    return box;
}

} // namespace

QMainWindow* plainWidgetsWindow() {
    auto* window = new QMainWindow;
    addMenus(window);
    addToolBar(window);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(vfoPanel());
    layout->addWidget(channelTable(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Manual")));
    auto* set = new QComboBox;
    set->addItems({QStringLiteral("On"), QStringLiteral("Off")});
    bottom->addWidget(set);
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Channel Edit")));
    layout->addLayout(bottom);
    window->setCentralWidget(central);

    window->statusBar()->addPermanentWidget(new QLabel(QStringLiteral("17 Dec 2026")));
    window->statusBar()->addPermanentWidget(new QLabel(QStringLiteral("06:27:17")));
    window->resize(880, 640);
    return window;
}
