#pragma once

// The import of address records in the main window: "&Import Data Into Phonebooks" (Ctrl+I)
// opens the Import Wizard. While the import writes into the books, the job table refuses the
// other book commands (the P.I.M. view asks it first), and Exit and the window's close box.

#include <QObject>

struct FeatureContext;

class ImportModule : public QObject {
    Q_OBJECT
public:
    explicit ImportModule(FeatureContext& ctx, QObject* parent = nullptr);

    void showImportWizard();

private:
    FeatureContext& ctx_;
};
