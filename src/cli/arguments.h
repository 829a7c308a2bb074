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
    QString longName;  // without the dashes: "output"
    QString shortName; // without the dash: "o"; may be empty
    QString valueName; // shown in messages: "FILE"; empty for a switch, which takes no value
};

struct Arguments {
    bool help = false;
    QHash<QString, QString> values; // by long name; only the options given
    QHash<QString, int> places;     // by long name: how many positional arguments came before
    QStringList positional;

    bool has(const QString& longName) const { return values.contains(longName); }
    QString value(const QString& longName) const { return values.value(longName); }
};

// Every option takes a value, except a switch (no valueName), which is recorded with an empty
// value and takes none. An unknown option, a missing value or an option given twice
// throws a usage error (CommandFailure with ExitStatus::Usage).
Arguments parseArguments(const QStringList& args, std::span<const OptionSpec> options);

} // namespace orvel::cli
