/*
 * Finds the print library among candidate paths, loads it and accepts its function table only when
 * the size matches the host's. The outcome is kept for the life of the program, so callers share
 * one table.
 */
#include "platform/qt/print_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <string>

namespace qthost {

namespace {

constexpr const char* libraryName = "libamb_qtprint.so";

QStringList defaultPlaces()
{
    // Beside the programs first; then where this build put it, for the tests.
    QStringList places;
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                      QLatin1String(libraryName);
#ifdef AMB_PRINT_MODULE
    places << QStringLiteral(AMB_PRINT_MODULE);
#endif
    return places;
}

} // namespace

// Success is told by the pointer alone: `error` may still hold the reason an earlier place failed.
const PrintModule* openPrintModule(const QStringList& places, std::string& error)
{
    error.clear();
    for (const QString& path : places) {
        // Missing files leave no reason, so "non trovata" is reported only when no place held a
        // file.
        if (!QFileInfo::exists(path))
            continue;
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = why ? why : path.toStdString();
            continue;
        }
        using Entry = const PrintModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "ambPrintModule"));
        const PrintModule* module = entry ? entry() : nullptr;
        if (!module || module->size != sizeof(PrintModule)) {
            error = path.toStdString() + ": non è la libreria di stampa di questa versione";
            dlclose(handle);
            continue;
        }
        // The handle stays open, because the table and its functions live inside the library.
        return module;
    }
    if (error.empty())
        error = std::string(libraryName) + " non trovata";
    return nullptr;
}

const PrintModule* printModule(std::string& error)
{
    struct Opened
    {
        const PrintModule* module;
        std::string error;
    };
    // Runs once, even with several threads calling; a failure is remembered too and not tried
    // again.
    static const Opened opened = [] {
        Opened o;
        o.module = openPrintModule(defaultPlaces(), o.error);
        return o;
    }();
    error = opened.error;
    return opened.module;
}

} // namespace qthost
