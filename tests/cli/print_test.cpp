// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli print: the PDF holds every channel in use with its name and frequencies, the last
// page the VFO and the message, and every page the file name and its number (checked on the
// text pdftotext extracts, as a reader would see it).

#include "datafile/container.h"
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel {
namespace {

struct ProcessResult {
    int status = -1;
    QString out;
    QString err;
};

ProcessResult run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class PrintTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    void writeImage(const QString& file, const MemoryImage& image) {
        const Bytes bytes = writeDataFile(image);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    // The PDF's text, page by page (pdftotext separates pages with a form feed).
    QStringList printedPages(const QStringList& printArgs) {
        const ProcessResult printed = run(ORVEL_CLI_PATH, printArgs);
        EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            ADD_FAILURE() << "pdftotext is missing (Debian: poppler-utils, scripts/install-deps)";
            return {};
        }
        const ProcessResult text = run(pdftotext, {"-layout", printArgs.at(3), "-"});
        EXPECT_EQ(text.status, 0) << text.err.toStdString();
        // Compatibility forms as plain letters: the PDF's "fl" ligature reads as "fl".
        QStringList pages = text.out.normalized(QString::NormalizationForm_KC).split(QChar('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
};

TEST_F(PrintTest, EveryChannelInUseWithNameAndFrequenciesAndTheRestOnTheLastPage) {
    MemoryImage image;
    image.write(0xD06, '1');
    buildDefaultImage(image, {134, 176});
    // Every channel in use, so that the list takes several pages.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        commitChannelRx(image, {134, 176}, channel,
                        QString::number(140 + channel * 0.025, 'f', 3).toStdString());
        writeChannelName(image, channel, "CH" + std::to_string(channel));
    }
    commitChannelTx(image, {134, 176}, 7, "150.5");
    storeEmbeddedMessage(image, "FLEET 7");
    writeImage(path("fleet.dat"), image);

    const QStringList pages = printedPages({"print", path("fleet.dat"), "-o", path("fleet.pdf")});
    ASSERT_GE(pages.size(), 3);
    const QString all = pages.join('\n');
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const ChannelGridRow row = channelGridRow(image, channel);
        const QString line =
            QStringLiteral("%1 +CH%1 +%2 +%3")
                .arg(channel)
                .arg(QString::fromStdString(row.cells[0]), QString::fromStdString(row.cells[1]))
                .replace(".", "\\.");
        EXPECT_TRUE(all.contains(QRegularExpression("(^|\\n) *" + line + " ")))
            << "channel " << channel << " as " << line.toStdString();
    }
    EXPECT_TRUE(all.contains(QRegularExpression("7 +CH7 +140\\.17500 +150\\.50000")));
    for (int page = 1; page <= pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page - 1].contains("fleet.dat"));
        // The list's column headings on each of its pages, not only the first.
        if (page < pages.size()) {
            EXPECT_TRUE(pages[page - 1].contains(QRegularExpression("CH +Name +RX Freq +TX Freq")));
        }
        EXPECT_TRUE(
            pages[page - 1].contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages.size())));
    }
    EXPECT_TRUE(pages.last().contains("VFO"));
    EXPECT_TRUE(pages.last().contains("FLEET 7"));
    EXPECT_FALSE(pages.first().contains("FLEET 7"));
}

// The optional features as the dialog shows them: its captions and the texts of its lists,
// the password only as on or off.
TEST_F(PrintTest, TheOptionalFeaturesReadAsInTheirDialog) {
    MemoryImage image;
    image.write(0xD06, '1');
    buildDefaultImage(image, {134, 176});
    OptionalFeatures features = loadOptionalFeatures(image);
    features.timeOutTimer = 2;
    features.autoPowerOff = 0;
    features.scanMode = ScanMode::Seek;
    features.keyLockMode = 3;
    features.lamp = 2;
    features.batterySave = false;
    features.beepTone = true;
    features.channelDisplay = 1;
    features.powerOnDisplay = 2;
    features.powerOnMessage = "HELLO";
    features.passwordEnabled = true;
    features.pin = "4711";
    storeOptionalFeatures(image, features);
    writeImage(path("set.dat"), image);

    const QStringList english = printedPages({"print", path("set.dat"), "-o", path("en.pdf")});
    ASSERT_FALSE(english.isEmpty());
    const QString last = english.last();
    const char* const lines[] = {
        "Time Out Timer +2min", "APO +Off",           "Scan Modes +Seek",   "KeyLock Mode +All",
        "Battery Save +Off",    "Beep Tone +On",      "Roger Time +Off",    "Lamp +Auto",
        "Channel Dis +Name",    "MsgMode +MSG",       "PowerOn Msg +HELLO", "Radio Password +On",
        "Scrambler No\\. +7",   "VOX Delay Time +3S",
    };
    for (const char* line : lines)
        EXPECT_TRUE(last.contains(QRegularExpression(QLatin1String(line)))) << line;
    EXPECT_FALSE(english.join('\n').contains("4711")); // the PIN is never printed

    const QStringList chinese =
        printedPages({"print", path("set.dat"), "-o", path("zh.pdf"), "--chinese"});
    ASSERT_FALSE(chinese.isEmpty());
    for (const char* line :
         {"扫描模式 +搜索", "背景灯 +自动", "省电模式 +关", "信道显示模式 +名称"})
        EXPECT_TRUE(chinese.last().contains(QRegularExpression(QString::fromUtf8(line)))) << line;
}

TEST_F(PrintTest, TheDocumentFollowsTheLanguageAndRefusesAFileThatIsNotData) {
    MemoryImage image;
    image.write(0xD06, '1');
    buildDefaultImage(image, {134, 176});
    commitChannelRx(image, {134, 176}, 3, "145.5");
    writeImage(path("one.dat"), image);
    const QStringList pages =
        printedPages({"print", path("one.dat"), "-o", path("one.pdf"), "--chinese"});
    ASSERT_FALSE(pages.isEmpty());
    // "第 1 页，共 1 页": the last character may come out as a look-alike radical.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("第 1 ")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("收音机编辑\n"))); // without "(&R)"

    QFile bad(path("bad.dat"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a data file");
    bad.close();
    const ProcessResult refused =
        run(ORVEL_CLI_PATH, {"print", path("bad.dat"), "-o", path("bad.pdf")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(QFile::exists(path("bad.pdf")));
}

} // namespace
} // namespace orvel
