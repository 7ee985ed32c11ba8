#pragma once
// The tests' print queue: a private CUPS server that scripts/test starts, with a queue that
// writes each job it receives into a PDF file (scripts/test_printer). A test prints a job on
// it through the print library, takes the file the queue wrote and reads it back.

#include "platform/forms/printer.h"
#include "platform/qt/print_module.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace qthost::testing {

inline QString environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

// What is missing for printing on the tests' queues, or empty.
inline std::string missingTestQueue()
{
    if (environment("AMB_TEST_QUEUE").isEmpty() || environment("AMB_TEST_QUEUE_OUTPUT").isEmpty())
        return "the tests' CUPS queue (AMB_TEST_QUEUE: scripts/test starts it with "
               "scripts/test_printer)";
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    if (!lpstat.waitForFinished(10000) || lpstat.exitCode() != 0)
        return "the tests' CUPS server (lpstat -r fails)";
    return {};
}

// For a test whose print on the queue is one part of it: true when the queue is there. When it
// is missing and outside tools are required (AMB_REQUIRE_TOOLS), also records a failure.
inline bool useTestQueue()
{
    const std::string missing = missingTestQueue();
    if (missing.empty())
        return true;
    if (ambtest::toolsRequired())
        ADD_FAILURE() << "needed but missing (AMB_REQUIRE_TOOLS is set): " << missing;
    return false;
}

struct QueuePrint
{
    bool printed = false; // what the print library answered
    std::string cause;    // its cause when it did not print
    QString pdf;          // the file the queue wrote, empty when none came
};

// The number of the newest job the tests' server holds for `queue` (done or not), 0 when none.
inline int newestJob(const QString& queue)
{
    int newest = 0;
    const std::string prefix = queue.toStdString() + "-";
    for (const std::string& line :
         ambtest::runCommand("LC_ALL=C lpstat -W all -o '" + queue.toStdString() + "'").lines)
        if (line.rfind(prefix, 0) == 0)
            newest = std::max(newest, std::atoi(line.c_str() + prefix.size()));
    return newest;
}

// Prints `job` with `copies` copies on the queue named by the environment variable `queue`
// and moves the file that queue writes for that job into `folder`. One test at a time prints
// on the tests' server (a lock in its output folder), so the newest job of the queue once the
// print is sent is this one; the queue names each file after its job number ("...-job_12.pdf"),
// so the test takes its own job's file whatever else lies in the folder.
inline QueuePrint printOnTestQueue(forms::PrintJob job, int copies, const QString& folder,
                                   const char* queue = "AMB_TEST_QUEUE")
{
    QueuePrint result;
    std::string error;
    const PrintModule* printing = printModule(error);
    if (!printing) {
        result.cause = error;
        return result;
    }
    const QString output = environment("AMB_TEST_QUEUE_OUTPUT");
    QDir().mkpath(output);
    const int lock =
        ::open(QDir(output).filePath(QStringLiteral(".ambrelo-test.lock")).toLocal8Bit(),
               O_CREAT | O_RDWR, 0600);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    const QString queueName = environment(queue);
    const int before = newestJob(queueName);
    // The files already there are never this job's: without the right to a folder of its own
    // (not root) the queue writes into the user's PDF folder, where other queues and earlier
    // runs leave files named after their own job numbers.
    const QStringList already = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    job.setup.deviceName = queueName.toStdString();
    job.setup.copies = copies;
    QString cause;
    result.printed = printing->printJob(job, QString(), &cause);
    result.cause = cause.toStdString();
    const int sent = result.printed ? newestJob(queueName) : 0;
    if (result.printed && sent <= before)
        result.cause = "the server lists no new job on " + queueName.toStdString();
    if (result.printed && sent > before) {
        // The queue writes the file when the job has gone through its filters.
        const QString name = QStringLiteral("*-job_%1.pdf").arg(sent);
        const QDateTime until = QDateTime::currentDateTime().addSecs(90);
        QString found;
        while (found.isEmpty() && QDateTime::currentDateTime() < until) {
            for (const QString& n : QDir(output).entryList({name}, QDir::Files))
                if (found.isEmpty() && !already.contains(n))
                    found = n;
            if (found.isEmpty())
                QThread::msleep(100);
        }
        if (!found.isEmpty()) {
            // Written once its size stays the same and pdfinfo reads it.
            const QString path = QDir(output).filePath(found);
            qint64 size = -1;
            while (QDateTime::currentDateTime() < until) {
                const qint64 now = QFileInfo(path).size();
                if (now > 0 && now == size &&
                    ambtest::runCommand("pdfinfo '" + path.toStdString() + "' >/dev/null 2>&1")
                            .status == 0)
                    break;
                size = now;
                QThread::msleep(200);
            }
            result.pdf = QDir(folder).filePath(found);
            if (!QFile::rename(path, result.pdf))
                result.pdf.clear();
        }
    }
    if (lock >= 0)
        ::close(lock);
    return result;
}

// The text of `pdf` as `pdftotext -layout` lays it out.
inline std::string layoutText(const QString& pdf)
{
    std::string text;
    for (const std::string& line :
         ambtest::runCommand("pdftotext -layout '" + pdf.toStdString() + "' -").lines)
        text += line + "\n";
    return text;
}

// Each page's text of `pdf` as `pdftotext -layout` lays it out, without the line ends
// around it.
inline std::vector<std::string> layoutPages(const QString& pdf)
{
    std::vector<std::string> pages;
    std::string page;
    for (const char c : layoutText(pdf) + '\f') {
        if (c != '\f') {
            page += c;
            continue;
        }
        const size_t from = page.find_first_not_of('\n');
        const size_t to = page.find_last_not_of('\n');
        pages.push_back(from == std::string::npos ? "" : page.substr(from, to - from + 1));
        page.clear();
    }
    // pdftotext ends the last page with a page break.
    if (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

// The pages of `pdf`, 0 when pdfinfo cannot read it.
inline int pageCount(const QString& pdf)
{
    for (const std::string& line : ambtest::runCommand("pdfinfo '" + pdf.toStdString() + "'").lines)
        if (line.rfind("Pages:", 0) == 0)
            return std::atoi(line.c_str() + 6);
    return 0;
}

// Prints `job` on the tests' queue with `copies` copies and checks the file the queue wrote:
// as many pages as the copies ask, each laid out as in `pdf`, the same job printed straight
// into a PDF file. Gives the pages of `pdf`.
inline std::vector<std::string> expectQueuePrintsAs(const forms::PrintJob& job, int copies,
                                                    const QString& pdf)
{
    const std::vector<std::string> once = layoutPages(pdf);
    EXPECT_FALSE(once.empty()) << "no pages in " << pdf.toStdString();
    QTemporaryDir folder;
    const QueuePrint queued = printOnTestQueue(job, copies, folder.path());
    EXPECT_TRUE(queued.printed) << queued.cause;
    EXPECT_FALSE(queued.pdf.isEmpty()) << "the queue wrote no file";
    if (queued.pdf.isEmpty())
        return once;
    EXPECT_EQ(pageCount(queued.pdf), static_cast<int>(once.size()) * copies);
    // The same texts on the same lines in the same order; pdftotext may guess the blanks
    // between two words a little differently in the two files.
    const auto withoutBlanks = [](std::vector<std::string> pages) {
        for (std::string& page : pages)
            page.erase(std::remove(page.begin(), page.end(), ' '), page.end());
        return pages;
    };
    std::vector<std::string> expected;
    for (int n = 0; n < copies; ++n)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(withoutBlanks(layoutPages(queued.pdf)), withoutBlanks(expected));
    return once;
}

} // namespace qthost::testing
