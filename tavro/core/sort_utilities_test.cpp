// Sorting ranges of texts with the comb sort's own gap rule, and telling whether a file exists.

#include "core/sort_utilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using core::SortAscending;
using core::SortDescending;
using core::SortIgnoreCase;

namespace {

// The gap of every comparison, one entry per pass.
std::vector<int> passGaps(QStringList list) {
    std::vector<int> gaps;
    int lastI = -1;
    core::SortStrings(list, 0, int(list.size()) - 1, SortAscending + SortIgnoreCase,
                      [&](int i, int j) {
                          // A new pass shows in two ways: the distance changes, or i stops rising.
                          // The second is needed for repeated passes at gap 1, where the distance
                          // stays the same and i falls back to 0.
                          if (gaps.empty() || i <= lastI || gaps.back() != j - i)
                              gaps.push_back(j - i);
                          lastI = i;
                      });
    return gaps;
}

TEST(SortStrings, CasesOfOrderAndLetterCase) {
    struct Case {
        QStringList in;
        int options;
        QStringList out;
    };
    // The options are the bare sums of the flags: 5 is ascending and 6 descending, both without
    // regard to case. In the last case ø becomes Ø, U+00D8, which lies above Z at U+005A, so
    // "Zeta" comes before "ørsted".
    const Case cases[] = {
        {{"b", "A", "c"}, 5, {"A", "b", "c"}},
        {{"B", "a"}, 1, {"B", "a"}}, // upper case has the lower character codes
        {{"B", "a"}, 5, {"a", "B"}},
        {{"a", "c", "B"}, 6, {"c", "B", "a"}},
        {{"b", "a"}, 3, {"b", "a"}}, // both orders: nothing is sorted
        {{"b", "a"}, 0, {"b", "a"}},
        {{"b", "a"}, 4, {"b", "a"}},                                     // no order
        {{"smith, Ann", "Smith, Ann"}, 5, {"smith, Ann", "Smith, Ann"}}, // equal: no exchange
        {{"Smith, Ann", "smith, Ann"}, 5, {"Smith, Ann", "smith, Ann"}},
        {{QString::fromUtf8("ørsted"), QString::fromUtf8("Zeta"), "Adams"},
         5,
         {"Adams", "Zeta", QString::fromUtf8("ørsted")}},
    };
    for (const Case& c : cases) {
        QStringList list = c.in;
        core::SortStrings(list, 0, int(list.size()) - 1, c.options);
        EXPECT_EQ(list, c.out) << c.in.join(',').toStdString() << " options " << c.options;
    }
}

TEST(SortStrings, OnlyTheRangeIsTouched) {
    // Sorted as a whole, "z" and "a" would change places; that they stay put shows both ends of
    // the range are kept.
    QStringList list{"z", "d", "c", "b", "a"};
    core::SortStrings(list, 1, 3, SortAscending);
    EXPECT_EQ(list, (QStringList{"z", "b", "c", "d", "a"}));

    // It is the ranges that are empty or unusable, not the list. The two texts are out of order on
    // purpose, so a sort that got past the guards would show.
    QStringList empty{"b", "a"};
    core::SortStrings(empty, 1, 0, SortAscending); // last = first - 1
    core::SortStrings(empty, 1, 1, SortAscending);
    core::SortStrings(empty, 0, 5, SortAscending); // past the end: not a range of the list
    EXPECT_EQ(empty, (QStringList{"b", "a"}));
}

TEST(SortStrings, GapSequences) {
    QStringList ten;
    for (const char* s : {"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"})
        ten << s;
    const std::vector<int> tenGaps = passGaps(ten);
    // Has to stop the test when it fails, as the iterators below would run past the end of a
    // shorter vector. The sixth entry is a second pass at gap 1, which comes only when the first
    // one exchanged something.
    ASSERT_GE(tenGaps.size(), 6u);
    EXPECT_EQ(std::vector<int>(tenGaps.begin(), tenGaps.begin() + 5),
              (std::vector<int>{7, 5, 3, 2, 1}));
    for (size_t k = 5; k < tenGaps.size(); ++k)
        EXPECT_EQ(tenGaps[k], 1);

    // Twelve: the first gap, 9, becomes 11, one comparison of the first and the last element.
    QStringList twelve;
    // 5 and 12 share no factor, so each letter from a to l comes once, in the order a f k d i b g
    // l e j c h.
    for (int k = 0; k < 12; ++k)
        twelve << QString(QChar(u'a' + (k * 5) % 12));
    std::vector<std::pair<int, int>> firstPass;
    QStringList copy = twelve;
    // Stays false once another gap is seen, so that `firstPass` takes pairs from the opening pass
    // alone.
    bool inFirst = true;
    core::SortStrings(copy, 0, 11, 5, [&](int i, int j) {
        if (j - i != 11)
            inFirst = false;
        if (inFirst)
            firstPass.emplace_back(i, j);
    });
    EXPECT_EQ(firstPass, (std::vector<std::pair<int, int>>{{0, 11}}));
    // passGaps sorts its own copy, so `twelve` still has its mixed order here.
    const std::vector<int> twelveGaps = passGaps(twelve);
    ASSERT_GE(twelveGaps.size(), 7u);
    // 11 / 1.3 is 8.46, so the pass after 11 has gap 8, and the rest follow by the same cut: 6, 4,
    // 3, 2, 1.
    EXPECT_EQ(std::vector<int>(twelveGaps.begin(), twelveGaps.begin() + 7),
              (std::vector<int>{11, 8, 6, 4, 3, 2, 1}));
    EXPECT_EQ(copy, (QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}));
}

TEST(SortStrings, SortsLargeListsLikeAnyOtherSort) {
    QStringList list;
    // 7919 and 1000 share no factor, so the 500 numbers all differ. They are sorted as texts on
    // both sides, with "10" before "9".
    for (int k = 0; k < 500; ++k)
        list << QString::number((k * 7919) % 1000);
    QStringList expected = list;
    expected.sort();
    core::SortStrings(list, 0, int(list.size()) - 1, SortAscending);
    EXPECT_EQ(list, expected);
}

TEST(FileExists, OnlyExistingNormalFiles) {
    // Removes the folder and what is in it when the test ends.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Folder");
    QFile f(dir.filePath("ANAMES.DAT"));
    // Opening for writing is enough to create the file; it stays empty.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QString path;
        bool exists;
    };
    // The patterns are tried in both letter cases, and "Folder" is there but is no normal file.
    const Case cases[] = {
        {dir.filePath("ANAMES.DAT"), true},
        {dir.filePath("anames.dat"), true}, // a data folder from a case-blind file system
        {dir.filePath("A*.DAT"), true},
        {dir.filePath("?names.dat"), true},
        {dir.filePath("Folder"), false},
        {dir.filePath("BNAMES.DAT"), false},
        {dir.filePath("B*.DAT"), false},
        {dir.filePath("missing/ANAMES.DAT"), false}, // a missing drive or folder
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FileExists(c.path), c.exists) << c.path.toStdString();
}

} // namespace
