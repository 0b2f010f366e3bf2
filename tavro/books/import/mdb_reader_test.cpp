// The database reader program and its client: the messages, the reader's answers, its
// failures, and damaged databases, each of which ends within its time limit.

#include "books/import/import_source.h"
#include "books/import/mdb_reader_protocol.h"

#include "books/import/mdb_reader_test_support.h"
#include "testing/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <random>

namespace {

using books::MdbDatabase;
using books::MdbReaderCall;
using books::SourceRecord;
namespace protocol = books::mdb_reader;

QString mdbFixture(const char* name) {
    return QStringLiteral(TAVRO_MDB_FIXTURES "/") + QString::fromLatin1(name);
}

TEST(MdbReaderProtocol, FieldsComeBackAsTheyWent) {
    const std::vector<std::string> cases[] = {
        {},
        {""},
        {"", ""},
        {"plain", "M\xc3\xbcller"},
        {"tab\there", "line\nbreak", "cr\rlf\r\n", std::string("nul\0byte", 8)},
        {"back\\slash", "\\t is no tab", "ends in \\"},
    };
    for (const auto& fields : cases) {
        std::string line(1, protocol::Row);
        for (const std::string& field : fields)
            protocol::appendField(line, field);
        // One line: nothing in a field ends it or splits it.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_EQ(protocol::splitFields(line), fields) << line;
    }
}

// Runs the reader program itself; its standard output and exit status.
struct ReaderRun {
    QByteArray out;
    int status = -1;
};
ReaderRun runReader(const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(TAVRO_MDB_READER_PROGRAM), arguments);
    process.waitForFinished(60000);
    return {process.readAllStandardOutput(), process.exitCode()};
}

TEST(MdbReader, AnswersAndFailuresOfTheProgram) {
    const QString jet3 = mdbFixture("testV1997.mdb");
    testing_support::TempFolders temp;
    const QString notThere = temp.program(QStringLiteral("none.mdb"));
    const QString text = temp.program(QStringLiteral("text.mdb"));
    testing_support::TempFolders::write(text, QByteArray(8192, 'x'));
    struct Case {
        QStringList arguments;
        int status;
        QByteArray out; // the whole answer, or the start of a failure
    };
    const Case cases[] = {
        {{"tables", jet3},
         0,
         "T\tMSysObjects\nT\tMSysACEs\nT\tMSysQueries\nT\tMSysRelationships\nT\tMSysModules2\n"
         "T\tMSysModules\nT\tTable1\nT\tTable2\nT\tTable3\nT\tTable4\nZ\n"},
        {{"columns", jet3, "Table1"},
         0,
         "C\tA\nC\tB\nC\tC\nC\tD\nC\tE\nC\tF\nC\tG\nC\tH\nC\tI\nZ\n"},
        {{"rows", jet3, "Table1", "0,1,3"},
         0,
         "N\t2\nR\ta\tb\t\t0\t\t\t\t\t\nR\tabcdefg\thijklmnop\t\t222\t\t\t\t\t\nZ\n"},
        {{"columns", jet3, "NoSuchTable"},
         1,
         "E\tThere is no table \"NoSuchTable\" in the database."},
        {{"rows", jet3, "Table1", "0,x"}, 1, "E\tThe fields to read are not understood."},
        {{"tables", notThere}, 1, "E\tThe file cannot be read: No such file or directory."},
        {{"tables", text}, 1, "E\tIt is no Access database that can be read."},
        {{}, 2, "usage: tavro-mdb-reader"},
        {{"tables"}, 2, "usage: tavro-mdb-reader"},
        {{"drop", jet3}, 2, "usage: tavro-mdb-reader"},
    };
    for (const Case& c : cases) {
        const ReaderRun run = runReader(c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0)
            EXPECT_EQ(run.out, c.out);
        else
            EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
    }
}

TEST(MdbReader, IsLookedForBesideTheProgramThenWhereItIsInstalled) {
    testing_support::TempFolders temp;
    const QString folder = QCoreApplication::applicationDirPath();
    {
        // Neither beside the test program nor in ../libexec/tavro of its folder.
        testing_support::MdbReaderInPlace none(QString{});
        QString looked;
        EXPECT_EQ(books::mdbReaderProgram(&looked), QString());
        EXPECT_EQ(looked, folder + QStringLiteral(" and ") +
                              QDir::cleanPath(folder + QStringLiteral("/../libexec/tavro")));
    }
    const QString notAProgram = temp.program(QStringLiteral("reader.txt"));
    testing_support::TempFolders::write(notAProgram, "#!/bin/sh\n");
    testing_support::MdbReaderInPlace text(notAProgram);
    EXPECT_EQ(books::mdbReaderProgram(), QString());
    QFile::setPermissions(notAProgram, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(books::mdbReaderProgram(), notAProgram);
}

using testing_support::fakeMdbReader;
using testing_support::MdbReaderInPlace;

TEST(MdbReader, EveryWayTheReaderFailsHasAReason) {
    testing_support::TempFolders temp;
    const QString database = mdbFixture("testV1997.mdb");
    struct Case {
        const char* name;
        QByteArray script; // empty: no program at all
        const char* reason;
    };
    const Case cases[] = {
        {"crashes", "kill -SEGV $$\n",
         "The database reader crashed: the database is probably damaged."},
        {"fails", "exit 3\n", "The database reader failed (exit status 3)."},
        {"stops short", "printf 'T\\tTable1\\n'\n", "The database reader's answer is incomplete."},
        {"says why", "printf 'T\\tx\\nE\\tThe database is damaged: tab\\\\there.\\n'; exit 1\n",
         "The database is damaged: tab\there."},
        {"hangs", "exec sleep 600\n",
         "The database reader was stopped after 0.05 s: the database is probably damaged."},
        {"talks without end", "exec yes R\n",
         "The database reader handed out more than the file can hold: the database is probably "
         "damaged."},
        {"missing", "", "The database reader tavro-mdb-reader is missing (looked for it in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The endless talker is cut short by the amount, long before the time limit.
        const testing_support::MdbTimeLimit limit(
            std::chrono::milliseconds(QByteArray(c.name) == "talks without end" ? 600000 : 50));
        const QString program = c.script.isEmpty() ? temp.program(QStringLiteral("no-such-reader"))
                                                   : fakeMdbReader(temp, c.script);
        MdbReaderInPlace reader(program);
        const auto db = MdbDatabase::open(database);
        ASSERT_FALSE(db.ok());
        EXPECT_TRUE(db.error().startsWith(QString::fromLatin1(c.reason)))
            << db.error().toStdString();
    }
}

TEST(MdbReader, CancelEndsTheReader) {
    testing_support::TempFolders temp;
    const QString pidFile = temp.program(QStringLiteral("reader.pid"));
    MdbReaderInPlace reader(
        fakeMdbReader(temp, "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n"));
    MdbDatabase db(mdbFixture("testV1997.mdb"));
    qint64 pid = 0;
    // Cancels once the reader runs.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        pid = testing_support::writtenPid(pidFile);
        if (pid == 0)
            return;
        EXPECT_TRUE(db.busy());
        db.cancel();
    });
    poll.start(5);
    const platform::Status loaded = db.load();
    poll.stop();
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(db.cancelled());
    EXPECT_FALSE(db.busy());
    ASSERT_GT(pid, 0);
    // The process is gone, and no zombie of it is left either.
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Damaged copies kept in the test data: each fails with a reason, whatever way it fails (its
// own message, a crash, the memory limit or the time limit).
TEST(MdbReader, DamagedDatabasesFailWithAReason) {
    const char* const damaged[] = {
        "damaged-catalog.mdb",
        "damaged-loop.mdb",
        "damaged-table.mdb",
    };
    // Short, so that the copy that loops is stopped soon; on a slow machine the others may be
    // stopped too, which is as good an end.
    const testing_support::MdbTimeLimit limit(std::chrono::milliseconds(300));
    for (const char* name : damaged) {
        SCOPED_TRACE(name);
        const QString path = mdbFixture(name);
        ASSERT_TRUE(QFile::exists(path));
        QString why;
        auto db = MdbDatabase::open(path);
        if (!db.ok()) {
            why = db.error();
        } else {
            // The damage is further in: some table cannot be read to its end.
            for (const QString& table : (*db)->tables()) {
                auto records = (*db)->records(table);
                if (!records.ok()) {
                    why = records.error();
                    break;
                }
            }
        }
        EXPECT_FALSE(why.isEmpty());
    }
}

// A byte changed at random in many copies of the sample databases: the reader gives an answer,
// or a reason, or is stopped at its limit; none hangs the caller. The copies run side by side.
TEST(MdbReader, DamagedCopiesEachEndWithinTheirLimit) {
    QTemporaryDir dir;
    std::mt19937 random(25);
    struct Copy {
        QString path;
        QString table;
    };
    std::vector<Copy> copies;
    const std::pair<const char*, const char*> fixtures[] = {{"testV1997.mdb", "Table1"},
                                                            {"delTestV2000.mdb", "Table"}};
    for (const auto& [name, table] : fixtures) {
        const QByteArray original = testing_support::TempFolders::read(mdbFixture(name));
        ASSERT_FALSE(original.isEmpty()) << name;
        for (int i = 0; i < 80; ++i) {
            QByteArray bytes = original;
            // Half of the changes fall into the first pages, which hold the database's header
            // and its catalog.
            const qsizetype span = i % 2 ? bytes.size() : std::min<qsizetype>(bytes.size(), 16384);
            const qsizetype at = qsizetype(random() % quint32(span));
            bytes[at] = char(bytes[at] ^ char(1 + random() % 255));
            const QString path = dir.path() + QStringLiteral("/copy%1-%2.mdb").arg(name).arg(i);
            testing_support::TempFolders::write(path, bytes);
            copies.push_back({path, QString::fromLatin1(table)});
        }
    }

    // A limit far beyond what a sound copy takes on a busy machine; a copy that reaches it is
    // stopped, which is one of the outcomes sought.
    const std::chrono::milliseconds limit(8000);
    const int sideBySide = 16;
    const QString program = books::mdbReaderProgram();
    ASSERT_FALSE(program.isEmpty());

    struct Outcome {
        std::unique_ptr<MdbReaderCall> call;
    };
    std::vector<Outcome> outcomes(copies.size() * 2);
    size_t next = 0;
    size_t finished = 0;
    QEventLoop loop;
    std::function<void()> startNext = [&] {
        while (next < outcomes.size() && next - finished < size_t(sideBySide)) {
            const size_t i = next++;
            const Copy& copy = copies[i / 2];
            const QStringList arguments = i % 2 ? QStringList{"rows", copy.path, copy.table}
                                                : QStringList{"tables", copy.path};
            outcomes[i].call =
                std::make_unique<MdbReaderCall>(program, arguments, limit, qint64(64) << 20);
            outcomes[i].call->start([&] {
                ++finished;
                if (finished == outcomes.size())
                    loop.quit();
                else
                    QTimer::singleShot(0, &loop, startNext);
            });
        }
    };
    // Should the client fail to stop a reader, the test ends here rather than hang.
    bool gaveUp = false;
    QTimer::singleShot(std::chrono::seconds(50), &loop, [&] {
        gaveUp = true;
        loop.quit();
    });
    startNext();
    loop.exec();
    ASSERT_FALSE(gaveUp) << finished << " of " << outcomes.size() << " calls ended";

    int answered = 0;
    int failed = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const MdbReaderCall& call = *outcomes[i].call;
        SCOPED_TRACE(copies[i / 2].path.toStdString());
        ASSERT_TRUE(call.done());
        if (call.status().ok()) {
            ++answered;
            // A sound answer is well formed: rows have the same number of fields.
            std::optional<size_t> fields;
            const books::MdbAnswer& answer = call.answer();
            for (qsizetype m = 0; m < answer.size(); ++m) {
                EXPECT_TRUE(QByteArray("TNR").contains(answer.kind(m)))
                    << answer.at(m).toByteArray().toStdString();
                if (answer.kind(m) != protocol::Row)
                    continue;
                const size_t count = size_t(answer.fields(m).size());
                if (fields) {
                    EXPECT_EQ(count, *fields);
                }
                fields = count;
            }
        } else {
            ++failed;
            EXPECT_FALSE(call.status().error().isEmpty());
            EXPECT_FALSE(call.cancelled());
        }
    }
    // Most single changes fall where nothing reads them; some are found.
    EXPECT_GT(answered, 0);
    EXPECT_GT(failed, 0);
}

} // namespace
