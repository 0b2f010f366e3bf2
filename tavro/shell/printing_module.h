#pragma once

// The printing commands of the main window: complete reports, phone/fax listings, the printed
// entry, the merge letters' request, the print button, and the printer icon that cancels the
// running job.

#include <QObject>

#include <functional>

class PrintCommands;
class QTimer;
struct FeatureContext;

class PrintingModule : public QObject {
    Q_OBJECT
public:
    explicit PrintingModule(FeatureContext& ctx, QObject* parent = nullptr);

    PrintCommands& commands() { return *commands_; }

    // The print button TButton1 ("Print Phone &Listing"): in the Planner view it prints the
    // planner page; in the P.I.M. view it requests a listing; in the Dialer view it does
    // nothing.
    void clickPrintButton();
    // How the planner page is printed (the planner tools' print; tests count the calls).
    void setPlannerPagePrint(std::function<void()> print) { printPlannerPage_ = std::move(print); }

    // Exit (`exit`) or close while a job runs that the job table has Exit wait for (a print
    // job): ends or aborts the job's document and asks for the command again, by
    // resumeAfterJob, once the job has returned. False when no such job runs.
    bool finishJobFirst(bool exit);

signals:
    // The job that held up Exit (`exit`) or the close box has returned.
    void resumeAfterJob(bool exit);

private:
    FeatureContext& ctx_;
    PrintCommands* commands_ = nullptr;
    std::function<void()> printPlannerPage_;
    QTimer* afterJob_ = nullptr; // waits for a running job before Exit or close
    bool exitAfterJob_ = false;
};
