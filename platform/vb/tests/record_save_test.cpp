/*
 * Exercises saving one record of a fixed-length file that a form and another program both have
 * open. Most tests follow one path: the form's archive reads a record, a copy of it is edited, a
 * second archive writes the same record meanwhile, and the save then merges, reports a conflict or
 * fails. What was loaded is the base that tells the form's changes from the other program's, so it
 * has to be read before the other write. Archives in a test share one vb::Err, so an error left by
 * one call is still there for later checks unless it is cleared. The last test needs no file and
 * compares records in memory with their encoded bytes.
 */
#include "platform/vb/record_save.h"

#include "platform/vb/strings.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

struct RecStock
{
    std::string name;                // 0
    float stock = 0;                 // 10
    int32_t sold = 0;                // 14
    std::array<int16_t, 3> vat = {}; // 18
    // The widths in the table add up to this: 10 for the name, 4 for stock, 4 for sold and 3 * 2
    // for vat.
    static constexpr int length = 24;
    // The order here also numbers the fields in a conflict list: name is 0 and vat, as one whole
    // array, is 3.
    static constexpr auto fields =
        std::tuple{vb::text(&RecStock::name, 10), vb::field(&RecStock::stock),
                   vb::field(&RecStock::sold), vb::field(&RecStock::vat)};
};
static_assert(vb::layoutMatches<RecStock>());

// The name has 7 characters in a field of 10, so it comes back from a file with blanks after it.
// Tests that look at a name read back therefore trim it first.
RecStock stockRecord()
{
    RecStock r;
    r.name = "VITE M6";
    r.stock = 100;
    r.sold = 0;
    r.vat = {22, 0, 0};
    return r;
}

// Compares what would be stored, not the members: "VITE M8" and the same name with three blanks
// after it are different strings but encode to the same 10 bytes.
bool sameBytes(const RecStock& a, const RecStock& b)
{
    return vb::encodeRecord(a) == vb::encodeRecord(b);
}

using RecordSaveTest = vbtest::TempFolder;

// For saves made while the test itself holds the record's lock: it is released only later in the
// same thread, so waiting for it could not succeed.
constexpr vb::LockWait noWait{1, 0};

// One three-way merge. The form's and the other program's changes both start from the same stored
// record, and the expected result is also built from that record, so a field that neither side
// names must come out unchanged.
struct MergeCase
{
    const char* what;
    std::function<void(RecStock&)> form;  // what the form changes
    std::function<void(RecStock&)> other; // what another program wrote meanwhile
    vb::SaveStatus status;
    std::function<void(RecStock&)> expected; // the file afterwards, from the loaded record
    // Positions in RecStock::fields. An array counts as one field: the form setting vat[0] to 10
    // while the other program sets vat[2] to 4 gives {3}, although no element was changed twice.
    std::vector<int> conflicts;
};

TEST_F(RecordSaveTest, PutsTheFormsFieldsOverTheRecordAsTheFileNowHoldsIt)
{
    const std::vector<MergeCase> cases = {
        {"nobody else changed it: the form's field is put, the others kept",
         [](RecStock& r) { r.name = "VITE M8"; },
         [](RecStock&) {},
         vb::SaveStatus::Written,
         [](RecStock& r) { r.name = "VITE M8"; },
         {}},
        {"another program changed another field: both changes stay",
         [](RecStock& r) { r.name = "VITE M8"; },
         [](RecStock& r) {
             r.stock = 97;
             r.sold = 3;
         },
         vb::SaveStatus::Written,
         [](RecStock& r) {
             r.name = "VITE M8";
             r.stock = 97;
             r.sold = 3;
         },
         {}},
        {"another program changed one element of an array the form changed: conflict",
         [](RecStock& r) { r.vat[0] = 10; },
         [](RecStock& r) { r.vat[2] = 4; },
         vb::SaveStatus::Conflict,
         [](RecStock& r) { r.vat[2] = 4; },
         {3}},
        {"another program changed the same field to another value: conflict, nothing written",
         [](RecStock& r) {
             r.name = "VITE M8";
             // Only the form changes this field, yet the expected record leaves it at 0: a
             // conflict on the name holds back the whole record, not just the field in dispute.
             r.sold = 5;
         },
         [](RecStock& r) {
             r.name = "BULLONE";
             // Changed by the other program alone, so it is not listed among the conflicts.
             r.stock = 97;
         },
         vb::SaveStatus::Conflict,
         [](RecStock& r) {
             r.name = "BULLONE";
             r.stock = 97;
         },
         {0}},
        {"another program made the same change: no conflict",
         [](RecStock& r) { r.stock = 50; },
         [](RecStock& r) { r.stock = 50; },
         vb::SaveStatus::Written,
         [](RecStock& r) { r.stock = 50; },
         {}},
        {"the form changed nothing: the other program's record stays whole",
         [](RecStock&) {},
         [](RecStock& r) { r.stock = 97; },
         vb::SaveStatus::Written,
         [](RecStock& r) { r.stock = 97; },
         {}},
        {"the form blanked a text the other program left alone",
         [](RecStock& r) { r.name.clear(); },
         [](RecStock& r) { r.sold = 1; },
         vb::SaveStatus::Written,
         [](RecStock& r) {
             // An emptied text is stored as blanks over its full width of 10.
             r.name = std::string(10, ' ');
             r.sold = 1;
         },
         {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        const std::string file = path("stock.dat");
        // The cases share one folder, so each starts from a new file. This has to come before the
        // opens: an archive already open would go on with the removed file, and bytesOf() would
        // not find it under its name.
        std::remove(file.c_str());
        vb::Archive<RecStock> form(err);
        vb::Archive<RecStock> other(err);
        ASSERT_TRUE(form.open(file));
        ASSERT_TRUE(other.open(file));
        // Records 1 and 3 are neighbours on either side of the record saved, there to show that
        // the save writes nothing outside record 2.
        ASSERT_TRUE(other.put(1, RecStock{}));
        ASSERT_TRUE(other.put(2, stockRecord()));
        ASSERT_TRUE(other.put(3, RecStock{}));

        const RecStock loaded = form.get(2);
        RecStock edited = loaded;
        c.form(edited);
        RecStock changed = other.get(2);
        c.other(changed);
        ASSERT_TRUE(other.put(2, changed));
        // Taken after the other program's write, so after a conflict an equal file means that
        // program's record is intact, not that the file went back to what the form loaded.
        const std::string before = bytesOf("stock.dat");

        const vb::RecordSave<RecStock> saved = vb::saveChanges(form, 2, loaded, edited);
        EXPECT_EQ(saved.status, c.status);
        EXPECT_EQ(saved.conflicts, c.conflicts);
        // Holds for the conflict cases too: a conflict is told by the status alone and raises no
        // error.
        EXPECT_FALSE(err) << err.description();
        RecStock expected = loaded;
        c.expected(expected);
        EXPECT_TRUE(sameBytes(other.get(2), expected));
        if (c.status == vb::SaveStatus::Conflict) {
            EXPECT_EQ(bytesOf("stock.dat"), before);
        } else {
            EXPECT_TRUE(sameBytes(saved.written, expected));
            EXPECT_EQ(bytesOf("stock.dat").size(), before.size());
            // Record 2 takes bytes 24 to 47, so the first 24 bytes and those from 48 on must be as
            // they were.
            EXPECT_EQ(bytesOf("stock.dat").substr(0, RecStock::length),
                      before.substr(0, RecStock::length));
            EXPECT_EQ(bytesOf("stock.dat").substr(2 * RecStock::length),
                      before.substr(2 * RecStock::length));
        }
    }
}

// After a successful save, saveRecord() puts the merged record into both loaded and edited. Had
// loaded kept stock 100 while edited took 97, the next save would see 97 as a change by the form,
// and the other program's 90 would then be a conflict.
TEST_F(RecordSaveTest, SecondSaveStartsFromWhatTheFirstWrote)
{
    vb::Err err;
    vb::Archive<RecStock> form(err);
    vb::Archive<RecStock> other(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    ASSERT_TRUE(other.open(path("stock.dat")));
    ASSERT_TRUE(other.put(1, stockRecord()));

    RecStock loaded = form.get(1);
    RecStock edited = loaded;
    edited.name = "VITE M8";
    RecStock issued = other.get(1);
    issued.stock = 97;
    ASSERT_TRUE(other.put(1, issued));
    ASSERT_EQ(vb::saveRecord(form, 1, loaded, edited), vb::SaveStatus::Written);
    EXPECT_FLOAT_EQ(loaded.stock, 97);
    EXPECT_FLOAT_EQ(edited.stock, 97);
    EXPECT_EQ(vb::trim(loaded.name), "VITE M8");

    // The form's stock box now shows 97: saving a new name again keeps it, and a further
    // change of stock by the other program stays too.
    issued = other.get(1);
    issued.stock = 90;
    ASSERT_TRUE(other.put(1, issued));
    edited.name = "VITE M10";
    ASSERT_EQ(vb::saveRecord(form, 1, loaded, edited), vb::SaveStatus::Written);
    const RecStock now = other.get(1);
    EXPECT_EQ(vb::trim(now.name), "VITE M10");
    EXPECT_FLOAT_EQ(now.stock, 90);
}

// Loaded is 100, edited 80 and the file 97. If a conflict moved loaded on to 97, a second save
// would find the file equal to its base and put 80 over the other program's value without a word.
TEST_F(RecordSaveTest, ConflictLeavesBothCopiesOfTheFormAsTheyWere)
{
    vb::Err err;
    vb::Archive<RecStock> form(err);
    vb::Archive<RecStock> other(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    ASSERT_TRUE(other.open(path("stock.dat")));
    ASSERT_TRUE(other.put(1, stockRecord()));
    RecStock loaded = form.get(1);
    RecStock edited = loaded;
    edited.stock = 80;
    RecStock issued = loaded;
    issued.stock = 97;
    ASSERT_TRUE(other.put(1, issued));

    EXPECT_EQ(vb::saveRecord(form, 1, loaded, edited), vb::SaveStatus::Conflict);
    EXPECT_FLOAT_EQ(loaded.stock, 100);
    EXPECT_FLOAT_EQ(edited.stock, 80);
    EXPECT_FLOAT_EQ(other.get(1).stock, 97);
}

// Record 2 of a new file does not exist yet. It reads as empty, and saving it gives a file of 48
// bytes, the first 24 being the place of record 1.
TEST_F(RecordSaveTest, RecordPastTheEndIsAnEmptyRecordAndGrowsTheFile)
{
    vb::Err err;
    vb::Archive<RecStock> form(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    const RecStock loaded = form.get(2);
    RecStock edited = loaded;
    edited.sold = 7;
    const vb::RecordSave<RecStock> saved = vb::saveChanges(form, 2, loaded, edited);
    ASSERT_EQ(saved.status, vb::SaveStatus::Written);
    EXPECT_EQ(bytesOf("stock.dat").size(), 2u * RecStock::length);
    EXPECT_TRUE(sameBytes(form.get(2), edited));
}

TEST_F(RecordSaveTest, ReadFailureUnderTheLockIsAFailureNotAnEmptyRecord)
{
    // A FIFO takes the lock but cannot be read at an offset: the read under the lock fails.
    ASSERT_EQ(::mkfifo(path("stock.dat").c_str(), 0600), 0);
    vb::Err err;
    vb::Archive<RecStock> form(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    // Built here and not read, as a read from the FIFO would fail. Being empty, it would also
    // match a failed read mistaken for an empty record, and the save would then go ahead as if
    // nothing were wrong.
    const RecStock loaded{};
    RecStock edited = loaded;
    edited.name = "VITE M8";
    const vb::RecordSave<RecStock> saved = vb::saveChanges(form, 1, loaded, edited);
    EXPECT_EQ(saved.status, vb::SaveStatus::Failed);
    EXPECT_TRUE(err);
    EXPECT_EQ(err.file(), path("stock.dat"));
    EXPECT_EQ(err.record(), 1);

    // The read itself says so, where a record past the end of a file is no failure.
    std::string bytes;
    bool exists = true;
    // The failed save has left its error here; without clearing it, the check after the next read
    // would pass even if that read raised nothing.
    err.clear();
    EXPECT_FALSE(vb::readRecordChecked(form.file(), 1, bytes, exists));
    EXPECT_TRUE(err);
    vb::Archive<RecStock> empty(err);
    ASSERT_TRUE(empty.open(path("empty.dat")));
    err.clear();
    // Set to true beforehand so that the false expected below can only come from the call.
    exists = true;
    EXPECT_TRUE(vb::readRecordChecked(empty.file(), 3, bytes, exists));
    EXPECT_FALSE(exists);
    EXPECT_FALSE(err);
}

// The lock is held through the other archive, and the form's archive is refused although both
// belong to one process. Unlike a conflict, this failure also raises an error.
TEST_F(RecordSaveTest, RecordLockedElsewhereIsAFailureAndNothingIsWritten)
{
    vb::Err err;
    vb::Archive<RecStock> form(err);
    vb::Archive<RecStock> other(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    ASSERT_TRUE(other.open(path("stock.dat")));
    ASSERT_TRUE(other.put(1, stockRecord()));
    const vb::FileLock held = vb::lockRecord(other, 1);
    ASSERT_TRUE(held.locked());
    const RecStock loaded = form.get(1);
    RecStock edited = loaded;
    edited.name = "VITE M8";
    const std::string before = bytesOf("stock.dat");
    EXPECT_EQ(vb::saveChanges(form, 1, loaded, edited, noWait).status, vb::SaveStatus::Failed);
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    EXPECT_EQ(bytesOf("stock.dat"), before);
}

TEST_F(RecordSaveTest, ErrorPendingBeforeASuccessfulSaveIsKept)
{
    vb::Err err;
    vb::Archive<RecStock> form(err);
    ASSERT_TRUE(form.open(path("stock.dat")));
    ASSERT_TRUE(form.put(1, stockRecord()));
    // Names another file than the one saved, so an error replaced or cleared by the read or the
    // save below would show in both the code and the file name.
    err.raise(vb::ErrorCode::DiskFull, "altro.dat", 4);
    RecStock loaded = form.get(1);
    RecStock edited = loaded;
    edited.sold = 2;
    EXPECT_EQ(vb::saveRecord(form, 1, loaded, edited), vb::SaveStatus::Written);
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    EXPECT_EQ(err.file(), "altro.dat");
}

TEST_F(RecordSaveTest, UpdateChangesTheRecordAsReadUnderItsLock)
{
    vb::Err err;
    vb::Archive<RecStock> first(err);
    vb::Archive<RecStock> other(err);
    ASSERT_TRUE(first.open(path("stock.dat")));
    ASSERT_TRUE(other.open(path("stock.dat")));
    ASSERT_TRUE(other.put(1, stockRecord()));
    // Serves only as the base for the other program's write and is not given to updateRecord(). An
    // update starting from this copy would put stock back from 97 to 100.
    const RecStock early = first.get(1); // read before another program's change
    RecStock issued = early;
    issued.stock = 97;
    ASSERT_TRUE(other.put(1, issued));
    EXPECT_TRUE(vb::updateRecord(first, 1, [](RecStock& r) {
        r.sold += 1;
        return true;
    }));
    EXPECT_FLOAT_EQ(other.get(1).stock, 97);
    EXPECT_EQ(other.get(1).sold, 1);

    const std::string before = bytesOf("stock.dat");
    // The callback's result decides whether the record is written: on false its change to sold is
    // dropped, and updateRecord() returns false as well.
    EXPECT_FALSE(vb::updateRecord(first, 1, [](RecStock& r) {
        r.sold = 9;
        return false;
    }));
    EXPECT_EQ(bytesOf("stock.dat"), before);

    const vb::FileLock held = vb::lockRecord(other, 1);
    // The callback would accept, so false here comes from the lock, and the error code tells it
    // from a callback that declined.
    EXPECT_FALSE(vb::updateRecord(
        first, 1, [](RecStock&) { return true; }, noWait));
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
}

// Passing shown gives the merge a second base. A field where edited equals shown was not touched
// by the person, so it gives way if the file has changed since loaded; if the file has not
// changed, the "-" is still written because it differs from loaded. "DADO" differs from shown, so
// against "BULLONE" it is a real conflict.
TEST_F(RecordSaveTest, TheFormsOwnRewritingOfAnUntouchedFieldYieldsToAnotherProgram)
{
    // The form writes a blank name as "-" whatever the person does: that is its rewriting,
    // not the person's change.
    struct Case
    {
        const char* what;
        const char* theirs; // the name another program wrote, null when none
        const char* typed;  // the name the person typed, null when untouched
        vb::SaveStatus status;
        const char* stored;
    };
    const Case cases[] = {
        {"nobody else wrote: the rewriting is written", nullptr, nullptr, vb::SaveStatus::Written,
         "-"},
        {"another program named it: its name stays", "BULLONE", nullptr, vb::SaveStatus::Written,
         "BULLONE"},
        {"the person typed a name too: conflict", "BULLONE", "DADO", vb::SaveStatus::Conflict,
         "BULLONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        std::remove(path("stock.dat").c_str());
        vb::Archive<RecStock> form(err);
        vb::Archive<RecStock> other(err);
        ASSERT_TRUE(form.open(path("stock.dat")));
        ASSERT_TRUE(other.open(path("stock.dat")));
        RecStock blank = stockRecord();
        blank.name.clear();
        ASSERT_TRUE(other.put(1, blank));
        const RecStock loaded = form.get(1);
        RecStock shown = loaded;
        shown.name = "-";
        // Copied from shown, not from loaded, so that the "-" counts as the form's own text unless
        // a typed name replaces it.
        RecStock edited = shown;
        if (c.typed)
            edited.name = c.typed;
        if (c.theirs) {
            RecStock changed = loaded;
            changed.name = c.theirs;
            ASSERT_TRUE(other.put(1, changed));
        }
        // Taken before the merge and kept until after the write, so that the record merged is
        // still the one in the file when it is written over.
        const vb::FileLock lock = vb::lockRecord(form, 1);
        vb::RecordSave<RecStock> merged = vb::mergeChanges(form, 1, loaded, edited, &shown);
        EXPECT_EQ(merged.status, c.status);
        // A conflict is not written, so the file goes on holding the other program's name.
        if (merged.status == vb::SaveStatus::Written) {
            EXPECT_TRUE(vb::writeMerged(form, 1, merged));
        }
        EXPECT_EQ(vb::trim(other.get(1).name), c.stored);
    }
}

// A record with each kind of field storedAlike() tells apart.
struct RecAlike
{
    std::string name;                 // 0, text of 6
    std::string code;                 // 6, 4 raw bytes
    std::array<std::string, 2> lines; // 10, two texts of 3
    double price = 0;                 // 16
    int16_t count = 0;                // 24
    // 6 + 4 + 2 * 3 + 8 + 2.
    static constexpr int length = 26;
    static constexpr auto fields =
        std::tuple{vb::text(&RecAlike::name, 6), vb::raw(&RecAlike::code, 4),
                   vb::text(&RecAlike::lines, 3), vb::field(&RecAlike::price),
                   vb::field(&RecAlike::count)};
};
static_assert(vb::layoutMatches<RecAlike>());

// The answer may err one way only: in these cases true goes with equal bytes, while false may also
// be given for records that encode alike. That happens with "é" against "é" and a blank: in memory
// they are 2 and 3 bytes of UTF-8, but in a width of 3 both are stored as one converted byte and
// two blanks.
TEST(StoredAlike, TellsRecordsThatEncodeTheSameWithoutEncodingThem)
{
    struct Case
    {
        const char* what;
        std::function<void(RecAlike&)> first, second; // each record from the common one
        bool alike;                                   // what storedAlike() says
        bool sameBytes;                               // whether the two encode the same
    };
    const auto none = [](RecAlike&) {};
    const std::vector<Case> cases = {
        {"the same values", none, none, true, true},
        {"a text with blanks up to its width", none, [](RecAlike& r) { r.name = "ABC   "; },
         true, true},
        {"a text cut at its width", [](RecAlike& r) { r.name = "ABCDEF"; },
         [](RecAlike& r) { r.name = "ABCDEFGH"; }, true, true},
        {"a text longer than the other", none, [](RecAlike& r) { r.name = "ABCDEFGH"; }, false,
         false},
        {"another letter", none, [](RecAlike& r) { r.name = "ABD"; }, false, false},
        {"a letter after blanks", none, [](RecAlike& r) { r.name = "ABC  X"; }, false, false},
        {"a raw text with zero bytes", none,
         [](RecAlike& r) { r.code = std::string("AB\0\0", 4); }, true, true},
        {"a raw text with blanks", none, [](RecAlike& r) { r.code = "AB  "; }, false, false},
        {"an element of a text array with blanks", none, [](RecAlike& r) { r.lines[1] = "X  "; },
         true, true},
        {"another element of a text array", none, [](RecAlike& r) { r.lines[0] = "Z"; }, false,
         false},
        {"the same converted letter", [](RecAlike& r) { r.lines[1] = "\xc3\xa9"; },
         [](RecAlike& r) { r.lines[1] = "\xc3\xa9"; }, true, true},
        {"a converted letter and a blank: not told, though stored alike",
         [](RecAlike& r) { r.lines[1] = "\xc3\xa9"; },
         [](RecAlike& r) { r.lines[1] = "\xc3\xa9 "; }, false, true},
        {"a zero of the other sign", none, [](RecAlike& r) { r.price = -0.0; }, false, false},
        {"another count", none, [](RecAlike& r) { r.count = 2; }, false, false},
    };
    RecAlike common;
    common.name = "ABC";
    // Raw text is filled with zero bytes and not blanks, so "AB" is stored like "AB" with two
    // zeros, but not like "AB" with two blanks.
    common.code = "AB";
    common.lines = {"Y", "X"};
    // The price stays 0.0. The case that sets it to -0.0 compares equal as a number but differs in
    // the stored sign bit, so comparing values with == would wrongly call the two alike.
    common.count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecAlike a = common, b = common;
        c.first(a);
        c.second(b);
        EXPECT_EQ(vb::storedAlike(a, b), c.alike);
        // Asked both ways round, as the longer or padded text may be on either side.
        EXPECT_EQ(vb::storedAlike(b, a), c.alike);
        // Checks the table's own claim against the real encoding, so a case cannot rest on a wrong
        // idea of how a value is stored.
        EXPECT_EQ(vb::encodeRecord(a) == vb::encodeRecord(b), c.sameBytes);
    }
}

} // namespace
