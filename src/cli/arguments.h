// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arguments of one command: options (-o FILE, --output FILE, --output=FILE), --help,
// and positional arguments. "--" ends the options.

#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

namespace orvel::cli {

struct OptionSpec {
    QString longName;        // without the dashes: "output"
    QString shortName;       // without the dash: "o"; may be empty
    QString valueName;       // shown in messages: "FILE"; empty for a switch, which takes no value
    bool repeatable = false; // may be given more than once: --port A --port B
};

struct Arguments {
    bool help = false;
    QHash<QString, QString> values;       // by long name; only the options given (the first value)
    QHash<QString, QStringList> repeated; // every value of a repeatable option, in order
    QHash<QString, int> places;           // by long name: how many positional arguments came before
    QStringList positional;

    bool has(const QString& longName) const { return values.contains(longName); }
    QString value(const QString& longName) const { return values.value(longName); }
    QStringList allValues(const QString& longName) const { return repeated.value(longName); }
};

// Every option takes a value, except a switch (no valueName), which is recorded with an empty
// value and takes none. An unknown option, a missing value or an option given twice (unless
// repeatable) throws a usage error (CommandFailure with ExitStatus::Usage).
Arguments parseArguments(const QStringList& args, std::span<const OptionSpec> options);

} // namespace orvel::cli
