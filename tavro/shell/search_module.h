#pragma once

// The address-book search and the export in the main window: the search window Form4
// (TButton30, "&Search Database") and "E&xport Data" (the associates' "Company" button is the
// P.I.M. view's own).

#include <QObject>
#include <QPointer>

class SearchForm;
struct FeatureContext;

class SearchModule : public QObject {
    Q_OBJECT
public:
    explicit SearchModule(FeatureContext& ctx, QObject* parent = nullptr);

    // TButton30 and "&Search Database": shows the search window (made on first use).
    void showSearch();
    SearchForm* searchWindow() const;
    // "E&xport Data".
    void exportBooks();

private:
    FeatureContext& ctx_;
    QPointer<SearchForm> search_;
};
