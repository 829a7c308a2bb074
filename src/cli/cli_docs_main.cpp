// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli-docs: writes the parts of docs/cli.md and data/man/orvel-cli.1 that come from
// orvel-cli's own help, so that the documents and `orvel-cli --help` cannot disagree. Each part
// sits between two marks in its file:
//   <!-- generated from orvel-cli's help: NAME -->  ...  <!-- end of generated text -->
//   .\" generated from orvel-cli's help: NAME        ...  .\" end of generated text
// NAME is "synopsis" (every command's usage line), "usage of COMMAND" (one usage line) or
// "commands" (every command's full help, for the man page).
//
//   orvel-cli-docs FILE...           exit 1 and say where, when a part is out of date
//   orvel-cli-docs --update FILE...  rewrite the parts that are out of date

#include "commands.h"
#include "usage.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <iostream>
#include <optional>

namespace orvel::cli {
namespace {

const QString kTool = QString::fromUtf8(kToolName);

QString usageText(const Command& command) {
    return (kTool + u' ' + command.name + u' ' + command.synopsis).trimmed();
}

QString markdownCode(const QStringList& lines) {
    return QStringLiteral("```\n") + lines.join(u'\n') + QStringLiteral("\n```\n");
}

QString markdownSynopsis() {
    QStringList lines;
    for (const Command& command : commands())
        lines += usageText(command);
    lines += {kTool + QStringLiteral(" --help"), kTool + QStringLiteral(" COMMAND --help"),
              kTool + QStringLiteral(" --version")};
    return markdownCode(lines);
}

// Text for roff: its escape character and the minus of options escaped, and a line that
// would start a request kept as text.
QString roffText(QString text) {
    text.replace(u'\\', QStringLiteral("\\e"))
        .replace(u'-', QStringLiteral("\\-"))
        .replace(QStringLiteral("→"), QStringLiteral("\\(->"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// One command's help in roff. Prose is filled by the formatter; an option list ("  --port
// DEVICE   the serial port ...") becomes tagged paragraphs, lines indented beyond an option's
// text (the band table of new) stay lines, and any other indented line (an example) is shown
// as it is.
QString roffCommand(const Command& command) {
    static const QRegularExpression optionLine(QStringLiteral("^  (-\\S.*?)  +(\\S.*)$"));
    QString roff =
        QStringLiteral(".SS %1\n.B %2\n%3\n")
            .arg(command.name, roffText(kTool + u' ' + command.name), roffText(command.synopsis));
    qsizetype textColumn = -1; // of the option being described; -1 outside an option list
    bool verbatim = false;
    bool newParagraph = true;
    const auto endVerbatim = [&] {
        if (verbatim)
            roff += QStringLiteral(".fi\n.RE\n");
        newParagraph = newParagraph || verbatim;
        verbatim = false;
    };
    for (const QString& line : command.description.split(u'\n')) {
        const qsizetype indent = line.size() - line.trimmed().size();
        const auto option = optionLine.match(line);
        if (line.isEmpty()) {
            endVerbatim();
            textColumn = -1;
            newParagraph = true;
        } else if (option.hasMatch()) {
            endVerbatim();
            textColumn = option.capturedStart(2);
            roff += QStringLiteral(".TP\n.B %1\n%2\n")
                        .arg(roffText(option.captured(1)), roffText(option.captured(2)));
        } else if (textColumn >= 0 && indent == textColumn) {
            roff += roffText(line.trimmed()) + u'\n';
        } else if (textColumn >= 0 && indent > textColumn) {
            roff += QStringLiteral(".br\n%1\n.br\n").arg(roffText(line.trimmed()));
        } else if (indent > 0) {
            if (!verbatim)
                roff += QStringLiteral(".PP\n.RS\n.nf\n");
            verbatim = true;
            roff += roffText(line.trimmed()) + u'\n';
        } else {
            endVerbatim();
            if (newParagraph || textColumn >= 0)
                roff += QStringLiteral(".PP\n");
            newParagraph = false;
            textColumn = -1;
            roff += roffText(line) + u'\n';
        }
    }
    endVerbatim();
    return roff;
}

std::optional<QString> generated(const QString& name, bool roff) {
    if (name == u"synopsis" && !roff)
        return markdownSynopsis();
    if (name == u"commands" && roff) {
        QString text;
        for (const Command& command : commands())
            text += roffCommand(command);
        return text;
    }
    static const QString usageOf = QStringLiteral("usage of ");
    if (name.startsWith(usageOf) && !roff)
        if (const Command* command = findCommand(name.mid(usageOf.size())))
            return markdownCode({usageText(*command)});
    return std::nullopt;
}

struct Refreshed {
    QString text;
    QString problem; // empty when every part could be written
};

// The file's text with every generated part written anew.
Refreshed refresh(const QString& text, bool roff) {
    const QString mark = roff ? QStringLiteral(".\\\" %1\n") : QStringLiteral("<!-- %1 -->\n");
    const auto literal = [&](const QString& words) {
        return QRegularExpression::escape(mark.arg(words));
    };
    const QRegularExpression part(
        QStringLiteral("(?m)^") +
            literal(QStringLiteral("generated from orvel-cli's help: NAME"))
                .replace(QStringLiteral("NAME"), QStringLiteral("([^\\n]+)")) +
            QStringLiteral("(.*?)^") + literal(QStringLiteral("end of generated text")),
        QRegularExpression::DotMatchesEverythingOption);
    Refreshed result;
    qsizetype done = 0;
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto content = generated(match.captured(1), roff);
        if (!content) {
            result.problem = QStringLiteral("no such part: '%1'").arg(match.captured(1));
            return result;
        }
        result.text += text.mid(done, match.capturedStart(2) - done) + *content;
        done = match.capturedEnd(2);
    }
    if (done == 0)
        result.problem = QStringLiteral("no part generated from orvel-cli's help");
    result.text += text.mid(done);
    return result;
}

// The first line where two texts differ, for the message.
QString firstDifference(const QString& found, const QString& expected) {
    const QStringList a = found.split(u'\n');
    const QStringList b = expected.split(u'\n');
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    return QStringLiteral("line %1 is\n  %2\nand should be\n  %3")
        .arg(line + 1)
        .arg(a.value(line, QStringLiteral("(the end)")),
             b.value(line, QStringLiteral("(the end)")));
}

int runDocs(QStringList args) {
    const bool update = !args.isEmpty() && args.front() == u"--update";
    if (update)
        args.removeFirst();
    if (args.isEmpty()) {
        std::cerr << "Usage: orvel-cli-docs [--update] FILE...\n";
        return 1;
    }
    int status = 0;
    for (const QString& path : args) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << path.toStdString() << ": " << file.errorString().toStdString() << '\n';
            return 1;
        }
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        const Refreshed refreshed = refresh(text, !path.endsWith(QStringLiteral(".md")));
        if (!refreshed.problem.isEmpty()) {
            std::cerr << path.toStdString() << ": " << refreshed.problem.toStdString() << '\n';
            return 1;
        }
        if (refreshed.text == text)
            continue;
        if (update) {
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(refreshed.text.toUtf8()) < 0 || !file.flush()) {
                std::cerr << path.toStdString() << ": " << file.errorString().toStdString() << '\n';
                return 1;
            }
            std::cout << "Updated " << path.toStdString() << '\n';
        } else {
            std::cerr << path.toStdString() << " disagrees with orvel-cli's help: "
                      << firstDifference(text, refreshed.text).toStdString()
                      << "\nRefresh it with `make docs`.\n";
            status = 1;
        }
    }
    return status;
}

} // namespace
} // namespace orvel::cli

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args += QString::fromLocal8Bit(argv[i]);
    return orvel::cli::runDocs(args);
}
