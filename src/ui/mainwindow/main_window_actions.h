// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu items and toolbar buttons that it changes after building them
// (captions, checks, enabled), shared by main_window.cpp and main_window_menus.cpp.

#include "text/text_id.h"

#include <QList>

class QAction;

namespace orvel {

inline constexpr int kPortCount = 4; // COM1-COM4

struct MainWindowActions {
    struct Caption {
        QAction* action;
        Text text;
    };
    QList<Caption> captions; // menus and items whose caption follows the language
    QList<Caption> tooltips; // toolbar buttons
    QAction* memChPaste = nullptr;
    QAction* editPaste = nullptr; // the Edit menu's Paste
    QAction* toolPaste = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* toolUndo = nullptr;
    QAction* toolRedo = nullptr;
    QAction* nameColumn = nullptr;
    QAction* verifyAfterWriting = nullptr;
    QAction* deviation = nullptr;
    QAction* lanE = nullptr;
    QAction* lanC = nullptr;
    QAction* ports[kPortCount] = {};
    QAction* otherPort = nullptr;
    QAction* virtualRadio = nullptr;
};

} // namespace orvel
