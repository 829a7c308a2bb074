// SPDX-License-Identifier: GPL-3.0-or-later
// Export Channels… and Import Channels… as a user meets them: the questions the import asks,
// what each answer leaves in the image, and the export's file.

#include "app_state.h"
#include "commands/channel_list_commands.h"
#include "datafile/container.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvel;
using orvel::testing::ScriptedPrompter;

namespace {

// The QVERIFY and QCOMPARE here return from this helper only, so a failed open or short write
// marks the current test as failed while the calling test keeps running.
void createFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

// An unreadable or missing file yields an empty array rather than an error, so a failed export
// simply compares unequal.
QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The band limits are set before buildDefaultImage because it takes them. Each test starts from
// this fresh default image, and frequencies read back so that 146.0 in a file becomes 14'600'000.
AppState newState() {
    AppState state;
    state.bandLimits = {136, 174};
    buildDefaultImage(state.image, state.bandLimits);
    return state;
}

// Line 3 cannot be stored: 67.1 Hz is no tone of the radio.
const QByteArray kList = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
                         "2,one,146.520000,,0.000000,,88.5\r\n"
                         "3,bad,146.000000,,0.000000,Tone,67.1\r\n"
                         "4,two,147.000000,+,0.600000,Tone,100.0\r\n";

} // namespace

// The temporary directory is shared by all test functions of one object. Tests that reuse a file
// name overwrite it, because createFile opens with WriteOnly, which truncates.
class ChannelListCommandsTest : public QObject {
    Q_OBJECT

    QString path(const QString& name) const { return dir_.filePath(name); }
    // QTemporaryDir removes the directory and the files the tests created when the test object is
    // destroyed.
    QTemporaryDir dir_;

  private slots:
    // Qt Test calls init before each test function, and the English language makes the prompt
    // texts match the literal strings below.
    void init() { setLanguage(Language::English); }

    // The first question is Yes/No/Cancel. The second lists the rows that cannot be stored.
    // Answering No ends the import with false, asks nothing more and leaves the image equal to its
    // copy.
    void refusedRowsAreListedAndNoStoresNothing() {
        createFile(path("list.csv"), kList);
        AppState state = newState();
        const MemoryImage before = state.image;
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes); // by Location
        prompter.answerNext(PromptAnswer::No);  // store nothing
        QVERIFY(!importChannelsFrom(path("list.csv"), state, prompter));
        QCOMPARE(prompter.asked.size(), 2);
        QCOMPARE(prompter.asked[0].buttons, PromptButtons::YesNoCancel);
        QVERIFY2(prompter.asked[1].text.contains(
                     QStringLiteral("Line 3: CTCSS tone the radio does not have (67.1)")),
                 qPrintable(prompter.asked[1].text));
        QCOMPARE(prompter.asked[1].buttons, PromptButtons::YesNo);
        QVERIFY(state.image == before);
    }

    void yesStoresTheOtherRowsByLocation() {
        createFile(path("list.csv"), kList);
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes); // by Location
        prompter.answerNext(PromptAnswer::Yes); // store the others
        prompter.answerNext(PromptAnswer::Ok);  // the report
        QVERIFY(importChannelsFrom(path("list.csv"), state, prompter));
        // The name "one" is stored upper-cased.
        QCOMPARE(readChannelName(state.image, 2), std::string("ONE"));
        // Row 4 has duplex "+" and offset 0.6, so transmit is 147.0 + 0.6 = 147.6, which reads
        // back as 14'760'000.
        QCOMPARE(loadChannelEdit(state.image, 4).transmit, Frequency{14'760'000});
        // Location 3 belonged to the refused row, so that channel stays empty.
        QVERIFY(isChannelEmpty(state.image, 3));
        // The count covers only the stored rows: 2 of the 3 data lines.
        QCOMPARE(prompter.asked.last().text, QStringLiteral("Channels imported: 2"));
    }

    void fileOrderStartsAtTheChosenChannel() {
        // The file is tab-separated with no Location column. Band is not a column the import uses.
        createFile(path("list.csv"), "Frequency\tName\tBand\n146.0\tA\t2m\n146.5\tB\t2m\n");
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::No); // file order
        // After No (file order), a number prompt asks where to start. The rows then fill
        // consecutive channels from that number.
        prompter.answerNumberNext(100);        // from channel 100
        prompter.answerNext(PromptAnswer::Ok); // the report
        QVERIFY(importChannelsFrom(path("list.csv"), state, prompter));
        QCOMPARE(prompter.askedNumbers.size(), 1);
        QCOMPARE(prompter.askedNumbers[0].label, QStringLiteral("First channel:"));
        QCOMPARE(prompter.askedNumbers[0].minimum, 1);
        // The prompt offers channels 1 to 128.
        QCOMPARE(prompter.askedNumbers[0].maximum, 128);
        QCOMPARE(loadChannelEdit(state.image, 100).receive, Frequency{14'600'000});
        QCOMPARE(loadChannelEdit(state.image, 101).receive, Frequency{14'650'000});
        QCOMPARE(readChannelName(state.image, 101), std::string("B"));
        // Channel 1 stays empty, so nothing was written below the chosen start.
        QVERIFY(isChannelEmpty(state.image, 1));
        // The unused Band column is reported after the count.
        QCOMPARE(prompter.asked.last().text,
                 QStringLiteral("Channels imported: 2\nColumns not used: Band"));
    }

    // One prompter serves two imports. The first is cancelled at the first question. The second
    // chooses file order, then cancels the number prompt by answering nullopt.
    void cancellingEitherQuestionChangesNothing() {
        createFile(path("list.csv"), kList);
        AppState state = newState();
        const MemoryImage before = state.image;
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Cancel);
        QVERIFY(!importChannelsFrom(path("list.csv"), state, prompter));
        prompter.answerNext(PromptAnswer::No);
        prompter.answerNumberNext(std::nullopt);
        QVERIFY(!importChannelsFrom(path("list.csv"), state, prompter));
        QVERIFY(state.image == before);
        // asked holds the two Yes/No/Cancel questions from both runs. The number prompt is
        // recorded in askedNumbers, not here.
        QCOMPARE(prompter.asked.size(), 2);
    }

    // Channels in use are replaced only when the user agrees; No stores nothing.
    void channelsInUseAreReplacedOnlyAfterAsking() {
        // The rows target channels 2, 3 and 4. Channels 2 and 4 are filled below with 15'000'000
        // and marked in use; channel 3 is left empty.
        createFile(path("list.csv"), "Location,Frequency\n2,146.0\n3,146.5\n4,147.0\n");
        AppState state = newState();
        ChannelEdit used;
        used.inUse = true;
        used.receive = used.transmit = 15'000'000;
        storeChannelEdit(state.image, 2, used);
        storeChannelEdit(state.image, 4, used);
        const MemoryImage before = state.image;
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes); // by Location
        prompter.answerNext(PromptAnswer::No);  // replace channels in use?
        QVERIFY(!importChannelsFrom(path("list.csv"), state, prompter));
        QCOMPARE(prompter.asked.size(), 2);
        // The question lists only the targets already in use, 2 and 4, and not 3.
        QCOMPARE(prompter.asked[1].text,
                 QStringLiteral("These channels are in use and would be replaced: 2, 4\n\n"
                                "Replace them? No stores nothing."));
        QCOMPARE(prompter.asked[1].buttons, PromptButtons::YesNo);
        QVERIFY(state.image == before);

        // The second run reuses the prompter, so asked keeps growing and later checks read its
        // last entry.
        prompter.answerNext(PromptAnswer::Yes);
        prompter.answerNext(PromptAnswer::Yes);
        prompter.answerNext(PromptAnswer::Ok); // the report
        QVERIFY(importChannelsFrom(path("list.csv"), state, prompter));
        // After agreeing, channel 4 holds the file's 147.0 in place of 15'000'000.
        QCOMPARE(loadChannelEdit(state.image, 4).receive, Frequency{14'700'000});
    }

    // A list numbered from 0 is offered in file order from channel 1.
    void aListNumberedFromZeroIsOfferedInFileOrder() {
        // Locations 0 and 1 are offered in file order. Row 0 goes to channel 1 and row 1 to
        // channel 2.
        createFile(path("list.csv"), "Location,Frequency\n0,146.0\n1,146.5\n");
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes); // by Location
        prompter.answerNext(PromptAnswer::Yes); // from 0: in file order instead?
        prompter.answerNext(PromptAnswer::Ok);  // the report
        QVERIFY(importChannelsFrom(path("list.csv"), state, prompter));
        // This second question replaces the refused-rows or in-use question of the other tests.
        QCOMPARE(prompter.asked[1].text,
                 QStringLiteral("The list numbers its locations from 0. Store its rows in file "
                                "order from channel 1 instead?"));
        QCOMPARE(loadChannelEdit(state.image, 1).receive, Frequency{14'600'000});
        QCOMPARE(loadChannelEdit(state.image, 2).receive, Frequency{14'650'000});
        QCOMPARE(prompter.asked.last().text, QStringLiteral("Channels imported: 2"));
    }

    void theReportListsTheNamesThatChanged() {
        // The bytes C3 BC are UTF-8 for u with umlaut.
        createFile(path("list.csv"),
                   "Location,Name,Frequency\n1,Z\xC3\xBCrich,146.0\n2,ok,146.5\n");
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes);
        prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(importChannelsFrom(path("list.csv"), state, prompter));
        QCOMPARE(prompter.asked.last().text,
                 QStringLiteral("Channels imported: 2\nNames changed to fit the radio:\n"
                                "Line 2: \"Z\u00FCrich\" -> \"ZRICH\""));
    }

    void aFileThatIsNotAListIsReportedWithoutQuestions() {
        // None of these headers is a column the import knows.
        createFile(path("notes.csv"), "a,b,c\n1,2,3\n");
        AppState state = newState();
        const MemoryImage before = state.image;
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Ok);
        prompter.answerNext(PromptAnswer::Ok);
        // Each failing call shows one Ok-only message and asks no questions, so two calls leave
        // exactly two entries.
        QVERIFY(!importChannelsFrom(path("notes.csv"), state, prompter));
        QVERIFY(!importChannelsFrom(path("missing.csv"), state, prompter));
        QCOMPARE(prompter.asked.size(), 2);
        QCOMPARE(prompter.asked[0].buttons, PromptButtons::Ok);
        QCOMPARE(prompter.asked[0].icon, PromptIcon::Critical);
        // A missing file is reported as unreadable, with text that starts with this sentence.
        QVERIFY(prompter.asked[1].text.startsWith(QStringLiteral("Cannot read the file.")));
        QVERIFY(state.image == before);
    }

    // "Unicode text" from a spreadsheet on Windows: UTF-16 with its byte-order mark is read;
    // without the mark the message names the encoding as the trouble.
    void utf16ListsAreReadAndWithoutTheirMarkNamedForTheirEncoding() {
        // units holds the raw 16-bit code units of the text, two bytes each, with no byte-order
        // mark.
        const QString text =
            QStringLiteral("Location\tFrequency\tName\r\n1\t146.0\tZ\u00FCrich\r\n");
        // little-endian, as on the machines that save it
        const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        // FF FE is the little-endian UTF-16 byte-order mark, so only this file carries it.
        createFile(path("marked.csv"), QByteArray("\xFF\xFE", 2) + units);
        createFile(path("unmarked.csv"), units);
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes); // by Location
        prompter.answerNext(PromptAnswer::Ok);  // the report
        QVERIFY(importChannelsFrom(path("marked.csv"), state, prompter));
        QCOMPARE(loadChannelEdit(state.image, 1).receive, Frequency{14'600'000});
        // The name is changed the same way as in the UTF-8 case.
        QCOMPARE(readChannelName(state.image, 1), std::string("ZRICH"));

        // This snapshot is taken after the first import, so the check below shows that the failed
        // import adds nothing.
        const MemoryImage before = state.image;
        prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(!importChannelsFrom(path("unmarked.csv"), state, prompter));
        // Without the mark, the bytes are rejected with the text-encoding message and a critical
        // icon.
        QCOMPARE(prompter.asked.last().text, localText(Text::NotUtf8));
        QCOMPARE(prompter.asked.last().icon, PromptIcon::Critical);
        QVERIFY(state.image == before);
    }

    // A header of thousands of unknown columns: the report names a few and counts the rest.
    void theReportNamesAFewUnknownColumnsAndCountsTheRest() {
        // The header has 1002 columns: two known ones and c0 through c999.
        QByteArray header = "Location,Frequency";
        for (int i = 0; i < 1000; ++i)
            header += ",c" + QByteArray::number(i);
        createFile(path("wide.csv"), header + "\n1,146.0\n");
        AppState state = newState();
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Yes);
        prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(importChannelsFrom(path("wide.csv"), state, prompter));
        // The first five unknown names are shown and the rest counted: 1000 - 5 = 995.
        QCOMPARE(prompter.asked.last().text,
                 QStringLiteral("Channels imported: 1\nColumns not used: c0, c1, c2, c3, c4 and "
                                "995 more"));
    }

    // Only channel 7 is put in use, so the export writes one data row and reports a count of 1.
    void exportWritesTheListAndSaysHowManyChannels() {
        AppState state = newState();
        ChannelEdit edit;
        edit.inUse = true;
        edit.receive = edit.transmit = 14'652'000;
        edit.name = "SIMPX";
        storeChannelEdit(state.image, 7, edit);
        ScriptedPrompter prompter;
        prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(exportChannelsTo(path("out.csv"), state, prompter));
        const QByteArray written = fileContents(path("out.csv"));
        QVERIFY(written.startsWith("Location,Name,Frequency,"));
        // The test sets only Location, Name and Frequency. The rest of the expected row is what
        // the export writes for fields left at their ChannelEdit defaults. Rows end in CRLF.
        QVERIFY(written.endsWith("\r\n7,SIMPX,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->"
                                 "Tone,FM,5.00,S,5.0W,,,,,,\r\n"));
        QCOMPARE(prompter.asked.last().text, QStringLiteral("Channels exported: 1"));

        prompter.answerNext(PromptAnswer::Ok);
        // Writing into a folder that does not exist fails with a critical message and creates no
        // file.
        QVERIFY(!exportChannelsTo(path("no/such/folder/out.csv"), state, prompter));
        QCOMPARE(prompter.asked.last().icon, PromptIcon::Critical);
        QVERIFY(!QFile::exists(path("no/such/folder/out.csv")));
    }
};

// The Q_OBJECT class is declared in this .cpp, so the moc output included below is needed for its
// slots to be registered.
ORVEL_QTEST_MAIN(ChannelListCommandsTest)
#include "channel_list_commands_test.moc"
