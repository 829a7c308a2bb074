// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include "cli_support.h"

namespace orvel::cli {

namespace {

// Matches the name after the dashes against longName for a long option and shortName for a short
// one. An empty name, as from "--=x", never matches, not even an option whose shortName is empty,
// so it ends as an unknown option.
const OptionSpec* findOption(std::span<const OptionSpec> options, const QString& name,
                             bool isLong) {
    for (const OptionSpec& option : options)
        if (!name.isEmpty() && name == (isLong ? option.longName : option.shortName))
            return &option;
    return nullptr;
}

} // namespace

Arguments parseArguments(const QStringList& args, std::span<const OptionSpec> options) {
    Arguments result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" (standard output) and every argument after "--" are positional. Any other
        // argument that starts with a dash, such as "-5", is parsed as an option.
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            result.positional.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            result.help = true;
            continue;
        }

        const bool isLong = arg.startsWith(u"--");
        QString name = arg.mid(isLong ? 2 : 1);
        QString value;
        bool hasInlineValue = false;
        // Only long options take an inline value, split at the first '=': "--output=a=b" gives
        // name "output" and value "a=b". "-ofile" is looked up as the short name "ofile".
        if (isLong) {
            const qsizetype equals = name.indexOf(u'=');
            if (equals >= 0) {
                value = name.mid(equals + 1);
                name.truncate(equals);
                hasInlineValue = true;
            }
        }
        const OptionSpec* option = findOption(options, name, isLong);
        if (!option)
            throw usageError(QStringLiteral("unknown option '%1'").arg(arg));
        if (option->valueName.isEmpty()) {
            if (hasInlineValue)
                throw usageError(QStringLiteral("option '--%1' takes no value").arg(name));
        } else if (!hasInlineValue) {
            if (i + 1 >= args.size())
                throw usageError(
                    QStringLiteral("option '%1' needs a %2").arg(arg, option->valueName));
            // The next argument is taken whatever it is: "-o --help" sets the output to "--help"
            // instead of asking for help.
            value = args[++i];
        }
        if (option->repeatable)
            result.repeated[option->longName].append(value);
        if (result.values.contains(option->longName)) {
            if (option->repeatable)
                continue;
            throw usageError(
                QStringLiteral("option '--%1' given more than once").arg(option->longName));
        }
        result.values.insert(option->longName, value);
        // Counts the positional arguments before the option's first occurrence: for "a -o x b",
        // places["output"] is 1.
        result.places.insert(option->longName, int(result.positional.size()));
    }
    return result;
}

} // namespace orvel::cli
