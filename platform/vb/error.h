#pragma once
// The error state of a program: the file layer records the last failure here and carries on.
//
//     vb::Err err;
//     vb::TextReader in(err);
//     in.open(path);              // a missing file records ErrorCode::FileNotFound
//     if (err.code() == vb::ErrorCode::FileNotFound)
//         err.dismiss("no file: the defaults");
//     else if (err) { ...say it, naming err.file()... }
//
// Every file operation that fails records its error (number, description, file, record) in
// the Err it was given and returns an empty value or false; none of them throws. A later
// failure overwrites an earlier one, so `err` holds the last failure until it is cleared.
//
// A failure is there to be read: any accessor marks it looked at, and a copy or a move hands
// it on, the copy now holding it unread and the original looked at. A failure destroyed, or
// replaced by an assignment, without anyone having looked at it goes to the unread-error
// handler with the place it was raised. There is none by default, so programs carry on as
// before; the tests' main installs one that stops the test. A raise over a pending unread
// failure (the file layer carrying on after a failure) is not reported: the last failure is
// the one the caller reads.
//
// A failure is dropped only with its reason: dismiss("why it does not matter"), or after it
// was shown (its description() or file() read for a message). A plain clear() of a failure
// neither shown nor dismissed goes to the same handler, with the place of the clear: testing
// it (`if (err)`, code()) is not handling it, as a failure taken for a missing file shows.

#include <cstddef>
#include <string>
#include <string_view>

namespace vb {

// Where a failure was raised, taken at the caller by a default argument: file, line and
// function, read as std::source_location reads them (which not every compiler the suite is
// built with provides).
class SourcePlace
{
public:
    constexpr SourcePlace() = default;
    constexpr SourcePlace(const char* file, unsigned line, const char* function)
        : file_(file), line_(line), function_(function)
    {
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }
    constexpr const char* function_name() const { return function_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
    const char* function_ = "";
};

// Error numbers of the file layer. Users see these numbers in messages, so they are stored
// codes: never renumber them.
enum class ErrorCode : int {
    None = 0,
    BadFileName = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIo = 57,
    FileExists = 58,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    ProgramNotStarted = 5,
};

// The description of an error number ("" for None).
std::string errorDescription(ErrorCode code);

class Err
{
public:
    Err() = default;
    ~Err();
    Err(const Err& other);
    Err(Err&& other) noexcept;
    Err& operator=(const Err& other);
    Err& operator=(Err&& other) noexcept;

    // True when an error is pending.
    explicit operator bool() const { return looked(code_) != ErrorCode::None; }

    ErrorCode code() const { return looked(code_); }
    int number() const { return static_cast<int>(looked(code_)); }
    // Reading the description or the file counts as showing the failure.
    const std::string& description() const { return showing(description_); }
    // The file the failing operation worked on ("" when none).
    const std::string& file() const { return showing(file_); }
    // The record number of a failing record operation (0 when none).
    long record() const { return looked(record_); }

    // Records a failure, replacing any pending one. An empty description takes the
    // standard description of the code. `where` is kept for the unread-error handler.
    void raise(ErrorCode code, std::string_view file = {}, long record = 0,
               std::string_view description = {},
               SourcePlace where = SourcePlace(__builtin_FILE(), __builtin_LINE(),
                                               __builtin_FUNCTION()));
    // Records the failure that a system call left in `errnoValue`.
    void raiseErrno(int errnoValue, std::string_view file = {}, long record = 0,
                    SourcePlace where = SourcePlace(__builtin_FILE(), __builtin_LINE(),
                                                    __builtin_FUNCTION()));
    // Drops the failure: silently when there is none or it was shown, otherwise through the
    // unread-error handler, with droppedAt() the place of this call.
    void clear(SourcePlace where = SourcePlace(__builtin_FILE(), __builtin_LINE(),
                                               __builtin_FUNCTION()));
    // Drops the failure (if any) for the reason given, which says why it does not matter here.
    template <std::size_t N> void dismiss(const char (&reason)[N])
    {
        static_assert(N > 1, "a failure is dismissed with its reason");
        dismissed(reason);
        reset();
    }

    // Whether the pending failure is `code`, without looking at it: for a routine that drops
    // one kind of failure and leaves every other one, still unread, to its caller.
    bool pendingIs(ErrorCode code) const { return code_ != ErrorCode::None && code_ == code; }

    // Whether a failure is pending that nobody has looked at; neither marks it looked at.
    bool unread() const { return unread_; }
    // Whether the pending failure's description or file was read, to show it.
    bool shown() const { return shown_; }
    // Where the pending failure was raised.
    const SourcePlace& raisedAt() const { return where_; }
    // For the handler: where a plain clear() dropped the failure (line 0 when it was dropped
    // unread, by its destruction or an assignment).
    const SourcePlace& droppedAt() const { return dropped_; }

private:
    template <class T> const T& looked(const T& value) const
    {
        unread_ = false;
        return value;
    }
    template <class T> const T& showing(const T& value) const
    {
        shown_ = true;
        return looked(value);
    }
    void take(const Err& other);
    void reset();
    // Tells the dismiss point (below) of a pending failure dismissed.
    void dismissed(const char* reason) const;

    ErrorCode code_ = ErrorCode::None;
    std::string description_;
    std::string file_;
    long record_ = 0;
    SourcePlace where_;
    SourcePlace dropped_;
    mutable bool unread_ = false;
    mutable bool shown_ = false;
};

// For a routine that hands back only whether it worked, whose callers say a failure naming
// the file: the failure recorded here is dismissed with that reason.
//
//     vb::Err err;
//     return vb::toldByCaller(err, vb::writeTextFile(err, path, lines));
template <class T> T toldByCaller(Err& err, T result)
{
    err.dismiss("handed back as the result: the caller says it, naming the file");
    return result;
}

// Called with a failure destroyed or replaced by an assignment unread, or cleared plainly
// without having been shown (droppedAt() then names the clear). The handler must not keep
// the reference.
using UnreadErrorHandler = void (*)(const Err& err);
// Installs `handler` (nullptr: none, the default) and gives the one it replaces.
UnreadErrorHandler setUnreadErrorHandler(UnreadErrorHandler handler);

// Called with each pending failure dismissed, and the reason given, before it goes: for a test
// of failed writes, to tell a failure the program judged from one it went on past unlooked.
using DismissPoint = void (*)(const Err& err, const char* reason);
// Installs `point` (nullptr: none, the default) and gives the one it replaces.
DismissPoint setDismissPoint(DismissPoint point);

// The error number that a system error value maps to.
ErrorCode errorFromErrno(int errnoValue);

} // namespace vb
