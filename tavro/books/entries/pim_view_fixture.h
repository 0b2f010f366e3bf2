#pragma once

// What the address-book view tests share: a program folder of their own, a P.I.M. view started
// in it as the window starts it (letter A of the Yellow Pages), and its controls by name.

#include "books/entries/letter_file.h"
#include "books/entries/pim_view.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "platform/profile_store.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace books_testing {

using testing_support::FileSizeLimit;

inline QString testdata(const QString& name) {
    return QStringLiteral(TAVRO_BOOKS_TESTDATA "/") + name;
}

class PimViewTest : public ::testing::Test {
protected:
    testing_support::TempFolders temp;
    platform::ProfileStore store;
    testing_support::MessageBoxes boxes;
    AppState state;
    std::unique_ptr<testing_support::ClockAt> clock;
    std::unique_ptr<PimView> view;
    QString lastStatus; // what the view last put into the status line

    // Files to put into the program folder before the start: name and bytes.
    void start(std::initializer_list<std::pair<const char*, QByteArray>> files = {}) {
        for (const auto& [name, bytes] : files)
            testing_support::TempFolders::write(temp.program(QString::fromUtf8(name)), bytes);
        clock = std::make_unique<testing_support::ClockAt>(
            platform::CivilDateTime{platform::CivilDate{1995, 7, 5}, 9, 30, 0});
        state.folders = temp.folders;
        view = std::make_unique<PimView>(state, store);
        // The main window makes the view's tool buttons; here plain ones stand in for them.
        QList<QToolButton*> tools;
        for (const char* name : {"TButton7", "TButton8", "TButton9", "TButton26", "TButton27",
                                 "TButton30", "TButton12", "TButton32"}) {
            tools.append(named<QToolButton>(name));
            tools.back()->setEnabled(false);
        }
        view->placeTools(tools);
        QObject::connect(view.get(), &PimView::statusChanged,
                         [this](const QString& text) { lastStatus = text; });
        state.CurrentBook = books::YellowPages;
        view->clickRolodexLetter(0);
        view->show();
    }

    template <typename T = QWidget> T* control(const QString& name) {
        T* w = view->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QListWidget* list() { return control<QListWidget>(QStringLiteral("List1")); }
    QString detail() { return control<QLabel>(QStringLiteral("Label17"))->text(); }
    QString status() { return lastStatus; }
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
