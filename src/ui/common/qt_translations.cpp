// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvel {

void useQtTranslation(Language language) {
    // The installed Chinese translator, or null when none is installed; repeated Chinese calls
    // therefore install it only once.
    static QTranslator* chinese = nullptr;
    if (language == Language::Chinese) {
        if (chinese)
            return;
        // The application owns the translator, so one that is never removed is deleted with it.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Without the translation (the package qt6-translations-l10n), Qt's texts stay English.
        if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // On a failed load chinese stays null, so the next Chinese call tries again.
            delete translator;
            return;
        }
        QCoreApplication::installTranslator(translator);
        chinese = translator;
    } else if (chinese) {
        // The translator is taken out of the application before it is deleted, and the pointer is
        // cleared so Chinese can be installed again.
        QCoreApplication::removeTranslator(chinese);
        delete chinese;
        chinese = nullptr;
    }
}

} // namespace orvel
