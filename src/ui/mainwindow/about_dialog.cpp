// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dialog.h"

#include "orvel_version.h"
#include "prompter.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

namespace {
const QString kProgramName = QStringLiteral("Orvel");
const QString kOriginalVersion = QStringLiteral("1.22");
const QDate kReleaseDate(2010, 8, 25);
const QString kCopyrightYear = QStringLiteral(" (C) 2010");

// The box's lines in order; each empty QString becomes a blank line when the constructor joins
// them with newlines. The date is written in the system locale's short format, not in the
// program's language.
QStringList aboutLines() {
    const QString blank = QStringLiteral(" ");
    return {
        kProgramName + blank + localText(Text::AboutSoftware),
        localText(Text::AboutFor) + blank + kProgramName,
        QString(),
        localText(Text::AboutVersion) + blank + kOriginalVersion,
        localText(Text::AboutRelease) + blank +
            QLocale::system().toString(kReleaseDate, QLocale::ShortFormat),
        QString(),
        localText(Text::AboutCopyright) + kCopyrightYear,
        localText(Text::Maker),
        localText(Text::AboutRightsReserved),
    };
}
} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title, system menu and
// close button listed here show, with no minimize or maximize button.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(localText(Text::About) + QStringLiteral(" ") + kProgramName);
    setWindowIcon(QApplication::windowIcon());

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("lblAbout"));
    // Plain text format, so no character of a translated text is ever read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setText(aboutLines().join(QLatin1Char('\n')));

    // Beside the original texts: this program's own version and its licence.
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setTextFormat(Qt::PlainText);
    version->setText(localText(Text::ThisProgram).arg(QLatin1String(kVersion)) + QLatin1Char('\n') +
                     localText(Text::Licence));

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Image1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(localText(Text::Ok), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The default button, so Enter accepts the dialog from anywhere in it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Esc closes the dialog through QDialog's own cancel handling.

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // One text line's height of space between the about text and the version.
    layout->addSpacing(text->fontMetrics().height());
    layout->addWidget(version);
    layout->addWidget(rule);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The dialog is held at its layout's size hint and cannot be resized; a longer translation
    // widens it instead.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void showAboutBox(QWidget* parent) {
    // QDialog centres itself on its parent when shown.
    AboutDialog dialog(parent);
    // exec() runs the box modally; the dialog lives on the stack and is gone once this returns.
    dialog.exec();
}

} // namespace orvel
