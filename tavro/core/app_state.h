#pragma once

// The program-wide state that every window of the information manager shares. One instance
// lives beside the main window and is handed by reference to whoever needs it; the names are
// the ones the rest of the program knows them by.

#include "platform/folders.h"

#include <QString>

struct PlannerDate {
    int year = 0;  // 0 to 9000
    int month = 0; // 1 to 12; 0 before start-up
    int day = 0;   // day of the month of the planner page shown
};

struct AppState {
    platform::Folders folders;

    // Address books: 1 = Yellow Pages (.DAT), 2 = White Pages (.DAB).
    int CurrentBook = 0;
    QString LetterFilePath;
    QString IndexSection;
    QString CountKey;
    int SavedBook = 0;
    QString BookName;

    // The date the planner shows: the calendar's month and year, and the day of the month
    // (the old CurrentDay). The calendar's captions and the day's page are drawn from it.
    PlannerDate plannerDate;

    // Printing.
    int PrintCancelled = 0;
    bool MergePrintRequested = false;
    bool ListingPrintRequested = false;
    bool ReportPrintRequested = false;

    int EditEntryMode = 0;
    // What opening the serial port returned at the last dial: the port's identifier, or a
    // negative result when it could not be opened (0 before the first dial).
    int CommPortId = 0;

    // Scrivlet editor: 1 when the text has unsaved changes.
    int EditorChanged = 0;

    QString helpFile() const { return folders.program + QStringLiteral("/tavro.hlp"); }
    QString calendarFile() const { return folders.programFile(QStringLiteral("CFILE.DAT")); }
    QString settingsFile() const { return folders.windowsFile(QStringLiteral("ZEMI.INI")); }
    QString winIniFile() const { return folders.windowsFile(QStringLiteral("WIN.INI")); }
};
