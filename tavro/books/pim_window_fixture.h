#pragma once

// What the address-book tests share: a program folder of their own, a main window started in
// it, and ways to reach the window's controls by name.

#include "books/letter_file.h"
#include "books/pim_controller.h"
#include "platform/profile_store.h"
#include "shell/calendar_window.h"
#include "shell/common.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include <ostream>

namespace books_testing {

using testing_support::FileSizeLimit;

inline QString testdata(const QString& name) {
    return QStringLiteral(TAVRO_BOOKS_TESTDATA "/") + name;
}

class PimWindowTest : public ::testing::Test {
protected:
    testing_support::TempFolders temp;
    platform::ProfileStore store;
    testing_support::MessageBoxes boxes;
    AppState state;
    std::unique_ptr<testing_support::ClockAt> clock;
    std::unique_ptr<Calendar> window;

    // Files to put into the program folder before the start: name and bytes.
    void start(std::initializer_list<std::pair<const char*, QByteArray>> files = {}) {
        for (const auto& [name, bytes] : files)
            testing_support::TempFolders::write(temp.program(QString::fromUtf8(name)), bytes);
        clock = std::make_unique<testing_support::ClockAt>(
            platform::CivilDateTime{platform::CivilDate{1995, 7, 5}, 9, 30, 0});
        state.folders = temp.folders;
        window = std::make_unique<Calendar>(state, store);
        window->startUp();
        window->ShowView(Calendar::Pim);
    }

    template <typename T = QWidget> T* control(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QListWidget* list() { return control<QListWidget>(QStringLiteral("List1")); }
    QString detail() { return control<QLabel>(QStringLiteral("Label17"))->text(); }
    QString status() { return control<QLabel>(QStringLiteral("Label5"))->text(); }
    void click(const QString& name) { control<QAbstractButton>(name)->click(); }
    void clickLetter(int position) { click(controlName("Command23", position)); }

    QStringList listed() {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names.append(list()->item(i)->text());
        return names;
    }
    // Selects the listed entry of that name, as a click on it does.
    void select(const QString& name) {
        const QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list()->setCurrentItem(found.first());
    }
    QString file(const QString& name) { return temp.program(name); }
    QByteArray bytes(const QString& name) { return testing_support::TempFolders::read(file(name)); }
    // The letter files in the program folder.
    QStringList files() {
        return QDir(temp.folders.program)
            .entryList({QStringLiteral("*names.da?")}, QDir::Files, QDir::Name);
    }

    // Lets a closed dialog go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace books_testing
