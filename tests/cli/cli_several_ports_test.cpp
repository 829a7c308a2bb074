// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli write on several ports at once, in this process against simulated radios on one
// virtual clock: each radio's ending, its own texts from the list, the log and the status.

#include "cli_runner.h"
#include "event_loop.h"
#include "fake_radio_transport.h"
#include "memory_files.h"
#include "patterned_memory.h"
#include "radio_session.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"
#include "test_files.h"
#include "virtual_clock.h"
#include "write_several.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace orvel {
namespace {

using radiosim::FaultPlan;
using radiosim::RadioEngine;
using test_files::createFile;
using test_files::fileContents;
using testing_support::CliResult;
using testing_support::FakeRadioTransport;
using testing_support::runCliHere;
using testing_support::VirtualClock;

MemoryImage patternedMemory(int seed) {
    return testing_support::patternedMemory(seed, RadioEngine::defaultMemory());
}

// Lines typed at moments of the virtual clock.
class ScriptedLines : public cli::TypedLines {
  public:
    ScriptedLines(VirtualClock& clock, std::vector<std::pair<int, QString>> lines) {
        for (auto& [atMs, text] : lines) {
            timers_.push_back(clock.makeTimer(QStringLiteral("typed"), Clock::Firing::Once,
                                              [this, text] { emit line(text); }));
            timers_.back()->start(atMs);
        }
    }

  private:
    std::vector<std::unique_ptr<ClockTimer>> timers_;
};

class CliSeveralPortsTest : public testing_support::MemoryFilesTest {
  protected:
    void SetUp() override {
        testing_support::application();
        ASSERT_TRUE(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    }

    // The radio on the port named name (a device "/dev/…name").
    std::shared_ptr<FakeRadioTransport>& radio(const std::string& name) {
        auto& radio = radios_[name];
        if (!radio) {
            radio = std::make_shared<FakeRadioTransport>(clock_);
            radio->engine.memory() = patternedMemory(50);
        }
        return radio;
    }

    QString list(const QByteArray& text) {
        const QString path = this->path("radios.csv");
        createFile(path, text);
        return path;
    }

    static QStringList logLines(const QString& path) {
        return QString::fromUtf8(fileContents(path)).split(u'\n', Qt::SkipEmptyParts);
    }

    VirtualClock clock_;
    std::map<std::string, std::shared_ptr<FakeRadioTransport>> radios_;
    cli::RadioLinkOverride link_{{[this](const QString& device) -> std::shared_ptr<RadioTransport> {
                                      return radio(device.section(u'/', -1).toStdString());
                                  },
                                  &clock_}};
};

TEST_F(CliSeveralPortsTest, FourPortsEachEndAsTheirRadioAllowsWithTheirOwnTexts) {
    FaultPlan misstore;
    misstore.misstoredRow = 5;
    radio("p3")->engine.setFaults(misstore);
    radio("p4")->engine.setIdentity({'O', 'R', ' ', 'V', 'E', 'L', '2', 0}); // the UHF model
    const MemoryImage p4Before = radio("p4")->engine.memory();
    const MemoryImage image = patternedMemory(51);
    const QString log = path("radios.log");

    const CliResult result = runCliHere({"write", saveDataFile("in.dat", image), "--port", "p1",
                                         "--port", "p2", "--port", "p3", "--port", "p4", "--verify",
                                         "--no-backup", "--log", log, "--each",
                                         list("Port,PowerOnMessage,EmbeddedMessage\n"
                                              "p2,bob,Bob's radio\n"
                                              "p1,ann,Ann's radio\n"
                                              "p3,cy,Cy\n"
                                              "p4,dee,Dee\n")});

    EXPECT_EQ(result.status, 5) << result.err; // the third radio's, the first that failed
    const struct {
        std::string port, power, embedded;
    } faithful[] = {{"p1", "ANN", "Ann's radio"}, {"p2", "BOB", "Bob's radio"}};
    for (const auto& f : faithful) {
        const MemoryImage& held = radio(f.port)->engine.memory();
        EXPECT_EQ(loadOptionalFeatures(held).powerOnMessage, f.power) << f.port;
        EXPECT_EQ(readEmbeddedMessage(held), f.embedded) << f.port;
        EXPECT_TRUE(held.readBlock(5) == image.readBlock(5)) << f.port;
    }
    EXPECT_TRUE(radio("p4")->engine.memory() == p4Before);
    EXPECT_NE(result.out.find("port 3: "), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("port 1: "), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("4 radios: 3 written, 1 failed, 2 verified"), std::string::npos)
        << result.err;

    const QStringList lines = logLines(log);
    ASSERT_EQ(lines.size(), 4) << result.err;
    // One line per radio as each ends: the order among the ports is the clock's.
    const auto lineOf = [&](const QString& port) {
        for (const QString& line : lines)
            if (line.section(u',', 1, 1).endsWith(port))
                return line.section(u',', 2).toStdString();
        return std::string("no line");
    };
    EXPECT_EQ(lineOf("p1"), "OR VEL1,written,verified,radios.csv line 3");
    EXPECT_EQ(lineOf("p2"), "OR VEL1,written,verified,radios.csv line 2");
    EXPECT_EQ(lineOf("p3"), "OR VEL1,written,differs in 1 place,radios.csv line 4");
    EXPECT_EQ(lineOf("p4"), "OR VEL2,refused: Model type is wrong!,,radios.csv line 5");
}

// With --repeat each port takes its next row for its next radio, started by its number; a port
// whose rows have run out is done, and q ends the run.
TEST_F(CliSeveralPortsTest, RepeatStartsEachPortOnItsOwnWithItsNextRow) {
    cli::TypedLinesOverride typed([this] {
        // Each radio is written within a minute of virtual time.
        return std::make_unique<ScriptedLines>(
            clock_, std::vector<std::pair<int, QString>>{
                        {60'000, "2"}, {120'000, "9"}, {180'000, ""}, {240'000, "q"}});
    });
    const CliResult result =
        runCliHere({"write", saveDataFile("in.dat", patternedMemory(52)), "--port", "p1", "--port",
                    "p2", "--repeat", "--no-backup", "--each",
                    list("Port,EmbeddedMessage\np1,one\np2,two\np2,three\np2,four\n")});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readEmbeddedMessage(radio("p1")->engine.memory()), "one");
    EXPECT_EQ(readEmbeddedMessage(radio("p2")->engine.memory()), "four");
    EXPECT_NE(result.err.find("no port '9'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("4 radios: 4 written, 0 failed"), std::string::npos) << result.err;
}

// A link log holds one port's dialogue, so that it can be replayed: with several ports, each
// port's goes to a file of its own beside the one named.
TEST_F(CliSeveralPortsTest, EachPortKeepsALinkLogOfItsOwn) {
    const QString linkLog = path("link.log");
    const CliResult result =
        runCliHere({"write", saveDataFile("in.dat", patternedMemory(51)), "--port", "p1", "--port",
                    "p2", "--no-backup", "--link-log", linkLog});

    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(QFile::exists(linkLog));
    for (const char* port : {"p1", "p2"}) {
        const QStringList lines =
            logLines(path(QStringLiteral("link-%1.log").arg(QLatin1String(port))));
        ASSERT_FALSE(lines.isEmpty()) << port;
        EXPECT_EQ(lines.filter(QStringLiteral("# orvel link log: write on")).size(), 1) << port;
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("= completed")))
            << port << ": " << lines.back().toStdString();
    }
}

// The list is checked whole before any radio is contacted.
TEST_F(CliSeveralPortsTest, AListThatCannotBeUsedStopsTheRunBeforeTheRadios) {
    const struct {
        QByteArray list;
        std::string says;
    } cases[] = {
        {"Port,PowerOnMessage\np1,OK\np3,HI\n", "radios.csv: Line 3: not one of the ports"},
        {"Port,PowerOnMessage\np1,HELLO!\n", "Line 2: a character the radio cannot show (HELLO!)"},
        {"Port,PowerOnMessage\np1,OK\n", "The list has no row for the port"},
    };
    for (const auto& c : cases) {
        const CliResult result =
            runCliHere({"write", saveDataFile("in.dat", patternedMemory(53)), "--port", "p1",
                        "--port", "p2", "--each", list(c.list)});
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(radio("p1")->opens + radio("p2")->opens, 0);
    }
}

} // namespace
} // namespace orvel
