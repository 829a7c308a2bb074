// SPDX-License-Identifier: GPL-3.0-or-later
// The help of the programs and their documents agree: the man pages name every command of
// orvel-cli and every option of the three programs, and each command's usage line (the
// synopsis of docs/cli.md) names every option the command takes.

#include "commands.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Pairs a program with the file name of its man page, which manPage looks up under ORVEL_MAN_DIR.
struct Program {
    const char* path;
    const char* manPage; // in data/man
};

// A timeout or a non-zero exit fails the test, but whatever output was read is still returned, so
// the checks that follow report on what was printed.
QString helpOf(const Program& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen"); // the window's program, no display
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program.path), {"--help"});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString manPage(const Program& program) {
    // A page that cannot be opened yields an empty string, so every option check after it fails
    // too, each naming its option.
    QFile file(QStringLiteral(ORVEL_MAN_DIR "/") + QString::fromUtf8(program.manPage));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program.manPage;
    return QString::fromUtf8(file.readAll());
}

// Man page source writes each hyphen as "\-", so "--dry-run" is looked for as "\-\-dry\-run" by a
// plain substring search.
QString roffOption(QString option) {
    return option.replace(u'-', QStringLiteral("\\-"));
}

TEST(ManPage, NamesEveryOptionTheProgramsHelpNames) {
    const Program programs[] = {{ORVEL_PATH, "orvel.1"},
                                {ORVEL_CLI_PATH, "orvel-cli.1"},
                                {ORVEL_RADIOSIM_PATH, "orvel-radiosim.1"}};
    // The lookbehind rejects a "--" preceded by a word character or a hyphen, so "a--b" gives no
    // option and "---x" gives none either.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    for (const Program& program : programs) {
        SCOPED_TRACE(program.manPage);
        const QString help = helpOf(program);
        const QString page = manPage(program);
        QSet<QString> options;
        for (auto it = option.globalMatch(help); it.hasNext();)
            options.insert(it.next().captured());
        // Without this check, help in which nothing matched would pass the loop below with nothing
        // to check.
        EXPECT_TRUE(options.contains(QStringLiteral("--help")));
        for (const QString& name : options)
            EXPECT_TRUE(page.contains(roffOption(name))) << name.toStdString();
    }
}

TEST(ManPage, DescribesEveryCommandOrvelCliLists) {
    const QString help = helpOf({ORVEL_CLI_PATH, "orvel-cli.1"});
    const QString page = manPage({ORVEL_CLI_PATH, "orvel-cli.1"});
    // The first section call keeps the text after the first "Commands:" line, and the second keeps
    // it up to the first blank line.
    const QString list =
        help.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    // Exactly two spaces, then the name: lines indented further, such as wrapped descriptions, do
    // not match.
    static const QRegularExpression command(QStringLiteral("(?m)^  (\\S+) "));
    int commands = 0;
    for (auto it = command.globalMatch(list); it.hasNext(); ++commands) {
        const QString name = it.next().captured(1);
        // The name must stand on a ".SS" subsection heading line of its own; a mention in running
        // text does not count.
        EXPECT_TRUE(page.contains(QStringLiteral("\n.SS ") + name + u'\n')) << name.toStdString();
    }
    // commands is counted in the loop's increment; zero means the list's heading or layout
    // changed.
    EXPECT_GT(commands, 0) << "no commands found in:\n" << help.toStdString();
}

TEST(Usage, NamesEveryOptionTheCommandTakes) {
    for (const orvel::cli::Command& command : orvel::cli::commands())
        for (const orvel::cli::OptionSpec& option : command.options) {
            // An option with a short name is looked for as "-x", otherwise as "--long".
            const QString name = option.shortName.isEmpty()
                                     ? QStringLiteral("--") + option.longName
                                     : QStringLiteral("-") + option.shortName;
            // The name must be a whole token: after the start, '[', '(' or a space, and before a
            // space, ']', ')' or the end. So "-o" matches "[-o FILE]" but not "-output".
            EXPECT_TRUE(
                QRegularExpression(
                    QStringLiteral("(^|[[( ])%1( |]|\\)|$)").arg(QRegularExpression::escape(name)))
                    .match(command.synopsis)
                    .hasMatch())
                << command.name.toStdString() << ": " << name.toStdString();
        }
}

} // namespace
