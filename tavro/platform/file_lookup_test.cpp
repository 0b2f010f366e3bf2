#include "platform/file_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

TEST(FileLookup, FindsLastComponentWithoutRegardToAsciiCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + u'/';
    for (const char* name : {"snames.dat", "Mixed.INI", "ab", "Ab", "AB", "\xC3\x98.txt"}) {
        QFile file(root + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(root).mkpath(u"Sub/inner"_s));

    const struct {
        QString asked;
        QString found;
    } cases[] = {
        {u"SNAMES.DAT"_s, u"snames.dat"_s},
        {u"mixed.ini"_s, u"Mixed.INI"_s},
        {u"Ab"_s, u"Ab"_s},       // the exact spelling first
        {u"aB"_s, u"AB"_s},       // else the first in sorted order
        {u"SUB"_s, u"Sub"_s},     // folders too
        {u"ø.txt"_s, u"ø.txt"_s}, // only ASCII letters fold
        {u"New.INI"_s, u"New.INI"_s},
        {u"SUB/INNER"_s, u"SUB/INNER"_s}, // the folder part is not looked up
        {u"Sub/INNER"_s, u"Sub/inner"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePath(root + c.asked), root + c.found) << c.asked.toStdString();
}

} // namespace
} // namespace platform
