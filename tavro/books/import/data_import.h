#pragma once

// The Import Wizard `DataImport`: asks for a source file (a table of an Access database or a
// delimited text file), then, one question at a time, which source field holds each entry
// field; the user answers by double-clicking a line of `List1`. "&Import!" then writes the
// records into the chosen book. It is modeless and deletes itself when it closes.

#include "books/import/import_records.h"

#include <QWidget>

#include <functional>
#include <memory>

struct AppState;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace platform {
class ProfileStore;
}

namespace books {
class MdbDatabase;
}

class ImportWizard : public QWidget {
    Q_OBJECT
public:
    static inline const QString caption = QStringLiteral("Import Wizard");
    static inline const QString finishedText = QStringLiteral(" F I N I S H E D !");

    // Chooses the file to import from; an empty result means none was chosen. The default
    // shows the open dialog; tests install their own (an empty function restores it).
    using FileChooser = std::function<QString(QWidget* parent)>;
    static void setFileChooser(FileChooser chooser);

    // Asks for the source and opens the wizard on it at the first question. Returns nullptr
    // (after saying why, unless no file was chosen) when there is nothing to import from.
    static ImportWizard* open(AppState& state, platform::ProfileStore& store,
                              QWidget* parent = nullptr);
    ~ImportWizard() override;

    // The wizard's state.
    int step() const { return ImportStep; }
    bool importFromText() const { return ImportFromText; }
    char separator() const { return ImportSeparator; }
    QString table() const { return ImportTable; }
    QString sourcePath() const { return path_; }
    const books::ImportMapping& mapping() const { return mapping_; }
    QString question() const;
    QStringList listLines() const;
    bool importEnabled() const;
    int targetBook() const; // books::YellowPages or books::WhitePages
    void setTargetBook(int book);

    // While "&Import!" reads and writes the records; the wizard cannot be closed while it
    // writes.
    bool running() const { return running_; }
    // While the database reader runs (the tables, a table's fields or its records are read);
    // Cancel, or closing the wizard, ends it.
    bool readingDatabase() const;
    // What the import did (after it ran).
    const books::ImportTotals& totals() const { return totals_; }
    bool finished() const { return totals_.complete; }

    // A double-click on `List1`: answers the question with the selected line. With no line
    // selected nothing happens.
    void doubleClickList();
    // "&Import!": writes the records into the target book, then shows how it went.
    void startImport();
    // "&Cancel" (later "Close"): closes the wizard; refused while the import writes. While the
    // database reader runs it ends the reader.
    void cancel();

signals:
    // The import has written into the target book, which is now the current book: the main
    // window is to show it (book labels, empty entry detail, the current letter file listed).
    void imported();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ImportWizard(AppState& state, platform::ProfileStore& store, QWidget* parent);

    bool load();
    bool loadDatabase();
    bool ReadTextFieldNames();
    void databaseStep(const QString& answer);
    // The step's work once the pending answer is known; -1 when it was "None" or no field.
    void doStep(int answerColumn);
    void showLines(const QStringList& fields, bool withNone);
    void setQuestion(const QString& words);
    // "File not importable.", and why when it is known.
    void notImportable(const QString& why = QString());
    void showProgress(const books::ImportTotals& totals, double share);
    void finish();

    AppState& state_;
    platform::ProfileStore& store_;
    QString path_;
    std::unique_ptr<books::MdbDatabase> database_;
    QStringList fields_; // the source's field names, in its order

    int ImportStep = 0;
    bool ImportFromText = false;
    char ImportSeparator = ',';
    QString ImportTable;
    books::ImportMapping mapping_;
    bool running_ = false;
    books::ImportTotals totals_;

    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* totalsLabel_ = nullptr;
    QPlainTextEdit* problemList_ = nullptr;
};

namespace books {

// The menu item "&Import Data Into Phonebooks" (Ctrl+I): empties the main window's entry list
// and opens the wizard at its first question. A wizard that is already open is brought to the
// front instead while it imports; an idle one starts again. `showImportedBook` runs after an
// import wrote into the books (see DataImport::imported).
void openImportWizard(AppState& state, platform::ProfileStore& store, QWidget* parent,
                      const std::function<void()>& emptyEntryList,
                      const std::function<void()>& showImportedBook);

// The wizard that is open, or nullptr.
ImportWizard* importWizard();

} // namespace books
