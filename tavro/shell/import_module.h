#pragma once

// The import of address records in the main window: "&Import Data Into Phonebooks" (Ctrl+I)
// opens the Import Wizard. While the import writes into the books, the other book commands are
// refused (the P.I.M. view asks the job guards first), and so are Exit and the close box.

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
