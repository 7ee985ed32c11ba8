/*
 * Holds one failure per Err with two flags, unread and shown, and reports a failure that is about
 * to vanish unhandled. Copies and moves pass the unread flag on, so the source and its copy do not
 * both report it as unread. The destructor and the assignments report an unread failure, while
 * clear reports one that was not shown. The handler and the dismiss point are shared by all Err
 * objects of the process, hence the atomics.
 */
#include "platform/vb/error.h"

#include "platform/vb/save_gate.h"

#include <atomic>
#include <cerrno>
#include <utility>

namespace vb {

std::string errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::None:
        return {};
    case ErrorCode::BadFileName:
        return "Nome o numero di file non valido";
    case ErrorCode::FileNotFound:
        return "File non trovato";
    case ErrorCode::BadFileMode:
        return "Modalità del file non valida";
    case ErrorCode::DeviceIo:
        return "Errore di I/O della periferica";
    case ErrorCode::FileExists:
        return "Il file esiste già";
    case ErrorCode::DiskFull:
        return "Disco pieno";
    case ErrorCode::InputPastEnd:
        return "Input oltre la fine del file";
    case ErrorCode::BadRecordNumber:
        return "Numero di record non valido";
    case ErrorCode::PermissionDenied:
        return "Autorizzazione negata";
    case ErrorCode::PathFileAccess:
        return "Errore di accesso al percorso o al file";
    case ErrorCode::PathNotFound:
        return "Percorso non trovato";
    case ErrorCode::ProgramNotStarted:
        return "Impossibile avviare il programma";
    }
    // Reached by a number that has no case above: 99 gives "Errore 99".
    return "Errore " + std::to_string(static_cast<int>(code));
}

namespace {

std::atomic<UnreadErrorHandler> unreadHandler{nullptr};

void reportIfUnread(const Err& err)
{
    // unread() leaves the flags alone, where code() or the bool test would mark the failure looked
    // at.
    if (err.unread()) {
        if (const UnreadErrorHandler handler = unreadHandler.load())
            handler(err);
    }
}

} // namespace

UnreadErrorHandler setUnreadErrorHandler(UnreadErrorHandler handler)
{
    // The handler replaced is returned so that a caller can put it back afterwards.
    return unreadHandler.exchange(handler);
}

namespace {

std::atomic<DismissPoint> dismissPoint{nullptr};

} // namespace

DismissPoint setDismissPoint(DismissPoint point)
{
    return dismissPoint.exchange(point);
}

void Err::dismissed(const char* reason) const
{
    // Reads code_ directly, so the dismiss point still sees whether the failure had been looked
    // at. dismiss() resets only after this returns.
    if (code_ == ErrorCode::None)
        return;
    if (const DismissPoint point = dismissPoint.load(std::memory_order_relaxed))
        point(*this, reason);
}

Err::~Err()
{
    reportIfUnread(*this);
}

Err::Err(const Err& other)
{
    take(other);
}

Err::Err(Err&& other) noexcept
    : code_(other.code_), description_(std::move(other.description_)),
      file_(std::move(other.file_)), record_(other.record_), where_(other.where_),
      unread_(other.unread_), shown_(other.shown_)
{
    // Moved-from strings hold unspecified text, and the source's unread flag would report the
    // failure a second time; reset() settles both.
    other.reset();
}

Err& Err::operator=(const Err& other)
{
    // Assigning an object to itself must change nothing: take() would end by clearing its own
    // unread flag.
    if (this != &other) {
        // The old failure is reported while its fields are still whole, before the new ones
        // overwrite them.
        reportIfUnread(*this);
        take(other);
    }
    return *this;
}

Err& Err::operator=(Err&& other) noexcept
{
    if (this != &other) {
        reportIfUnread(*this);
        code_ = other.code_;
        description_ = std::move(other.description_);
        file_ = std::move(other.file_);
        record_ = other.record_;
        where_ = other.where_;
        unread_ = other.unread_;
        shown_ = other.shown_;
        other.reset();
    }
    return *this;
}

// Takes over other's failure and its unread state; other's failure counts as handed on.
void Err::take(const Err& other)
{
    code_ = other.code_;
    description_ = other.description_;
    file_ = other.file_;
    record_ = other.record_;
    where_ = other.where_;
    unread_ = other.unread_;
    shown_ = other.shown_;
    // Possible on a const source because unread_ is mutable. The source keeps its code and texts,
    // so it still tests as a failure, and a plain clear() of it is still reported unless it was
    // shown.
    other.unread_ = false;
}

void Err::raise(ErrorCode code, std::string_view file, long record, std::string_view description,
                SourcePlace where)
{
    code_ = code;
    description_ = description.empty() ? errorDescription(code) : std::string(description);
    file_ = std::string(file);
    record_ = record;
    where_ = where;
    // Raising None leaves nothing pending, and any earlier failure is gone.
    unread_ = code != ErrorCode::None;
    shown_ = false;
}

void Err::raiseErrno(int errnoValue, std::string_view file, long record, SourcePlace where)
{
    // A change refused because the person gave up waiting for a copy says so (save_gate.h).
    if (errnoValue == ECANCELED) {
        // errorFromErrno has no case for ECANCELED, so the number is PathFileAccess (75) and only
        // the text differs.
        raise(errorFromErrno(errnoValue), file, record, givenUpDescription(), where);
        return;
    }
    raise(errorFromErrno(errnoValue), file, record, {}, where);
}

void Err::clear(SourcePlace where)
{
    if (code_ != ErrorCode::None && !shown_) {
        if (const UnreadErrorHandler handler = unreadHandler.load()) {
            // Set before the call, so the handler can tell a clear from a destruction or an
            // assignment, where the line stays 0.
            dropped_ = where;
            handler(*this);
        }
    }
    reset();
}

// Reports nothing itself: callers report the failure or hand it on first. Afterwards the
// destructor has nothing left to report.
void Err::reset()
{
    code_ = ErrorCode::None;
    description_.clear();
    file_.clear();
    record_ = 0;
    where_ = {};
    dropped_ = {};
    unread_ = false;
    shown_ = false;
}

// Several system errors share one number, so the exact errno cannot be recovered from the result.
// Values without a case, such as ELOOP or EISDIR, become PathFileAccess.
ErrorCode errorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return ErrorCode::None;
    case ENOENT:
        return ErrorCode::FileNotFound;
    case ENOTDIR:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
        return ErrorCode::PermissionDenied;
    case EEXIST:
    case ENOTEMPTY:
        return ErrorCode::FileExists;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return ErrorCode::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorCode::BadFileName;
    case EIO:
        return ErrorCode::DeviceIo;
    case EBADF:
        return ErrorCode::BadFileMode;
    default:
        return ErrorCode::PathFileAccess;
    }
}

} // namespace vb
