#pragma once

// A fax link for tests: it records every call ("running?", "start <folder>", "target <entry>",
// "open", "poke <command>", "send", "close") and prints on a recording printer, whose records at
// each send are the fax's pages. Each step can be made to fail.

#include "platform/fax_link.h"
#include "testing/recording_printer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

class RecordingFaxLink : public platform::FaxLink {
public:
    QStringList calls;
    RecordingPrinter target;
    // The printer's records at each send.
    std::vector<std::vector<PrintRecord>> sent;

    bool running = true;
    QString failTarget; // setUpTarget() fails with this reason when set
    QString failOpen;
    QString failSend;

    // Just the poked commands, in order.
    QStringList pokes() const {
        QStringList p;
        for (const QString& c : calls) {
            if (c.startsWith(QStringLiteral("poke ")))
                p.append(c.mid(5));
        }
        return p;
    }

    bool managerRunning() override {
        calls.append(QStringLiteral("running?"));
        return running;
    }
    void startManager(const QString& folder) override {
        calls.append(QStringLiteral("start ") + folder);
    }
    platform::Status setUpTarget(const QString& entry) override {
        calls.append(QStringLiteral("target ") + entry);
        return failTarget.isEmpty() ? platform::Status() : platform::Status::failure(failTarget);
    }
    platform::Status open() override {
        calls.append(QStringLiteral("open"));
        return failOpen.isEmpty() ? platform::Status() : platform::Status::failure(failOpen);
    }
    platform::Status poke(const QString& command) override {
        calls.append(QStringLiteral("poke ") + command);
        return {};
    }
    platform::Printer& printer() override { return target; }
    platform::Status send() override {
        calls.append(QStringLiteral("send"));
        if (!failSend.isEmpty())
            return platform::Status::failure(failSend);
        sent.push_back(target.records);
        return {};
    }
    void close() override { calls.append(QStringLiteral("close")); }
};

} // namespace testing_support
