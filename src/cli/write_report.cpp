// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_report.h"

#include "radio_session.h"

#include <QDateTime>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace orvel::cli {

namespace {

// The identity's model name and variant (its 8th byte is not used), as text.
QString identityText(const std::vector<Byte>& identity) {
    // Takes at most seven bytes, and fewer when the identity is shorter, so a short identity is
    // never read past its end.
    const std::size_t shown = std::min<std::size_t>(identity.size(), 7);
    return QString::fromStdString(
        asciiForDisplay(std::string_view(reinterpret_cast<const char*>(identity.data()), shown)));
}

// Quotes as CSV does: a field with a comma, a double quote or a newline is put between quotes with
// each inner quote doubled, so a"b,c becomes "a""b,c"; any other field passes unchanged.
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

// The checks run in order: a write that did not complete gives its own failure, then a read-back
// that did not complete gives its failure, and only when both completed do differences give
// Differs.
ExitStatus radioStatus(const RadioWriteResult& radio) {
    if (!radio.written())
        return exchangeFailure(radio.write).status();
    if (radio.readBack && !radio.readBack->completed())
        return exchangeFailure(*radio.readBack).status();
    return radio.differences.empty() ? ExitStatus::Success : ExitStatus::Differs;
}

QString placesText(std::size_t count) {
    return count == 1 ? QStringLiteral("1 place") : QStringLiteral("%1 places").arg(count);
}

// Refused and failed are told apart by the status that exchangeFailure gives the ending, and
// failure.what() supplies the reason after the colon.
QString resultText(const RadioWriteResult& radio) {
    if (radio.written())
        return QStringLiteral("written");
    const CommandFailure failure = exchangeFailure(radio.write);
    const QString reason = QString::fromStdString(failure.what());
    return failure.status() == ExitStatus::Refused ? QStringLiteral("refused: %1").arg(reason)
                                                   : QStringLiteral("failed: %1").arg(reason);
}

// Empty when verification was not asked for, when the write did not complete, or when there is no
// read-back to judge.
QString verificationText(const RadioWriteResult& radio, bool asked) {
    if (!asked || !radio.written() || !radio.readBack)
        return QString();
    if (!radio.readBack->completed())
        return QStringLiteral("not read back: %1")
            .arg(QString::fromStdString(exchangeFailure(*radio.readBack).what()));
    if (!radio.differences.empty())
        return QStringLiteral("differs in %1").arg(placesText(radio.differences.size()));
    return QStringLiteral("verified");
}

// Builds all the lines first and then writes them in one go, flushing at once so they appear
// before the console redraws.
void printDifferences(const RadioWriteResult& radio, const QString& prefix, std::ostream& out) {
    std::ostringstream text;
    for (const ImageDifference& difference : radio.differences)
        text << prefix.toStdString() << utf8ForDisplay(difference.text) << '\n';
    out << text.str();
    flushOutput(out);
}

// outputProblem is checked before anything is opened, and either that problem or a failed open
// throws, so a RadioLog that exists always holds an open descriptor in fd_.
RadioLog::RadioLog(const QString& path) : path_(path) {
    std::optional<QString> problem = outputProblem(path);
    if (!problem) {
        auto opened = openFileForWriting(path, WriteMode::Append);
        if (const auto* error = std::get_if<FileError>(&opened))
            problem = error->reason;
        else
            fd_ = std::get<int>(opened);
    }
    if (problem)
        throw CommandFailure(ExitStatus::Failure,
                             QStringLiteral("cannot write the log %1: %2").arg(path, *problem));
}

RadioLog::~RadioLog() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool RadioLog::add(const QString& device, const RadioWriteResult& radio, bool verify,
                   const QString& row) {
    // The fields go in this fixed order; the row column is added only when the radio took a row of
    // a list, so lines without a list have five fields.
    QStringList fields{QDateTime::currentDateTimeUtc().toString(Qt::ISODate), device,
                       identityText(radio.identity), resultText(radio),
                       verificationText(radio, verify)};
    if (!row.isEmpty())
        fields << row;
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    const QByteArray line = (quoted.join(u',') + u'\n').toUtf8();
    const std::optional<QString> error = appendAll(line);
    // failure_ is overwritten by each failed line and never cleared by a later good one, so after
    // one failure failure() stays set for the rest of the run.
    if (error)
        failure_ = CommandFailure(
            ExitStatus::Failure, QStringLiteral("cannot add to the log %1: %2").arg(path_, *error));
    return !error;
}

// write() may take fewer bytes than asked, so this loops until the whole line is out; an
// interrupted call is repeated, and any other error ends the loop with its text, leaving the bytes
// already written in the file.
std::optional<QString> RadioLog::appendAll(const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + written,
                                  static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        written += n;
    }
    return std::nullopt;
}

} // namespace orvel::cli
