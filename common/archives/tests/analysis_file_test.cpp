// The analysis work file: a run resets only its own records, adds into them one at a time,
// passes over numbers outside them and keeps the file locked against a second run until it
// ends; the bytes on disk are eleven little-endian Doubles a record.

#include "common/archives/analysis_file.h"

#include "platform/testing/fixture.h"

#include <cstring>
#include <string>

namespace {

using amb::archives::AnalysisFile;
using amb::records::RecAnalisi;

class AnalysisFileTest : public ambtest::InstallationTest
{
protected:
    std::string path() const { return companyFile("ambrelo.tmp"); }
    // A record's bytes with the given first Doubles, the rest `fill`.
    static std::string image(std::initializer_list<double> first, char fill = '\0')
    {
        std::string bytes(88, fill);
        size_t at = 0;
        for (double d : first) {
            std::memcpy(&bytes[at], &d, 8); // the build host is little-endian
            at += 8;
        }
        return bytes;
    }
};

TEST_F(AnalysisFileTest, ARunResetsItsRecordsAddsIntoThemAndLeavesTheOthers)
{
    // What an earlier turnover analysis left: four figures in records 1 and 2, a fifth record.
    writeBytes(path(), image({5, 6, 7, 8}, 'x') + image({1, 2, 3, 4}, 'x') +
                           image({0, 0, 0, 0}, 'x') + image({}, 'x') + image({9, 9}, 'x'));
    vb::Err err;
    AnalysisFile tmp(err);
    ASSERT_TRUE(tmp.open(path()));
    ASSERT_TRUE(tmp.azzera(3));
    auto add = [&](long n, double q, double v) {
        return tmp.aggiungi(n, [&](RecAnalisi& r) {
            r.quantita += q;
            r.valore += v;
        });
    };
    EXPECT_TRUE(add(2, 3, 30));
    EXPECT_TRUE(add(2, -1, -10));
    EXPECT_TRUE(add(3, 0.5, 0));
    // Outside the run: nothing read or written, not a failure.
    for (long n : {0L, -4L, 4L, 5L})
        EXPECT_TRUE(add(n, 100, 100)) << n;
    RecAnalisi r;
    ASSERT_EQ(tmp.leggi(2, r), vb::ReadStatus::Found);
    EXPECT_EQ(r.quantita, 2);
    EXPECT_EQ(r.valore, 20);
    tmp.termina();
    EXPECT_FALSE(err);
    EXPECT_EQ(readBytes(path()),
              image({}) + image({2, 20}) + image({0.5}) + image({}, 'x') + image({9, 9}, 'x'));
}

TEST_F(AnalysisFileTest, TheResetMakesTheRecordsOfAnEmptyOrMissingFile)
{
    vb::Err err;
    AnalysisFile tmp(err);
    ASSERT_TRUE(tmp.open(path()));
    ASSERT_TRUE(tmp.azzera(4));
    tmp.termina();
    EXPECT_EQ(readBytes(path()), std::string(4 * 88, '\0'));
    // A run over no record writes nothing, and adds nothing.
    ASSERT_TRUE(tmp.azzera(0));
    EXPECT_TRUE(tmp.aggiungi(1, [](RecAnalisi& a) { a.quantita = 1; }));
    EXPECT_EQ(readBytes(path()), std::string(4 * 88, '\0'));
}

TEST_F(AnalysisFileTest, ASecondRunWaitsForTheFirstAndAddingOutsideARunIsRefused)
{
    vb::Err err1, err2;
    AnalysisFile first(err1), second(err2);
    ASSERT_TRUE(first.open(path()));
    ASSERT_TRUE(second.open(path()));
    EXPECT_FALSE(second.aggiungi(1, [](RecAnalisi&) {}));
    EXPECT_EQ(err2.code(), vb::ErrorCode::PermissionDenied);
    err2.clear();
    ASSERT_TRUE(first.azzera(2));
    EXPECT_FALSE(second.azzera(2, vb::LockWait{3, 5}));
    EXPECT_FALSE(second.inCorso());
    EXPECT_EQ(err2.code(), vb::ErrorCode::PermissionDenied);
    err2.clear();
    EXPECT_TRUE(first.aggiungi(1, [](RecAnalisi& a) { a.valore = 4; }));
    first.termina();
    ASSERT_TRUE(second.azzera(2, vb::LockWait{3, 5}));
    EXPECT_TRUE(second.inCorso());
    RecAnalisi r;
    ASSERT_EQ(second.leggi(1, r), vb::ReadStatus::Found);
    EXPECT_EQ(r.valore, 0);
}

TEST_F(AnalysisFileTest, SumsMadeInMemoryGoInOneWriteWhoseLockHoldsUntilTheRunEnds)
{
    writeBytes(path(), image({}, 'x') + image({}, 'x') + image({9, 9}, 'x'));
    vb::Err err1, err2;
    AnalysisFile first(err1), second(err2);
    ASSERT_TRUE(first.open(path()));
    ASSERT_TRUE(second.open(path()));
    ASSERT_TRUE(first.riporta({RecAnalisi{1.5, -2, 3}, RecAnalisi{}}));
    EXPECT_TRUE(first.inCorso());
    EXPECT_EQ(readBytes(path()), image({1.5, -2, 3}) + image({}) + image({9, 9}, 'x'));
    // The read-back is guarded: neither kind of second run gets in until the first ends.
    EXPECT_FALSE(second.riporta({RecAnalisi{7}}, vb::LockWait{3, 5}));
    EXPECT_FALSE(second.azzera(1, vb::LockWait{3, 5}));
    EXPECT_EQ(err2.code(), vb::ErrorCode::PermissionDenied);
    err2.clear();
    RecAnalisi r;
    ASSERT_EQ(first.leggi(1, r), vb::ReadStatus::Found);
    EXPECT_EQ(r.valore, -2);
    first.termina();
    // The one-write form lets its lock go at once.
    ASSERT_TRUE(second.scrivi({RecAnalisi{7}}, vb::LockWait{3, 5}));
    EXPECT_FALSE(second.inCorso());
    EXPECT_TRUE(first.azzera(0, vb::LockWait{3, 5}));
    EXPECT_FALSE(err1);
    EXPECT_FALSE(err2);
    EXPECT_EQ(readBytes(path()), image({7}) + image({}) + image({9, 9}, 'x'));
}

} // namespace
