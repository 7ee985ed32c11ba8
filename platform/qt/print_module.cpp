#include "platform/qt/print_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>

namespace qthost {

namespace {

constexpr const char* libraryName = "libamb_qtprint.so";

struct Opened
{
    const PrintModule* module = nullptr;
    std::string error;
};

Opened open()
{
    // Beside the programs first; then where this build put it, for the tests.
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QLatin1String(libraryName);
#ifdef AMB_PRINT_MODULE
    candidates << QStringLiteral(AMB_PRINT_MODULE);
#endif
    Opened opened;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            opened.error = why ? why : path.toStdString();
            continue;
        }
        using Entry = const PrintModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "ambPrintModule"));
        const PrintModule* module = entry ? entry() : nullptr;
        if (!module || module->size != sizeof(PrintModule)) {
            opened.error = path.toStdString() + ": libreria di stampa di un'altra versione";
            dlclose(handle);
            continue;
        }
        opened.module = module;
        opened.error.clear();
        return opened;
    }
    if (opened.error.empty())
        opened.error = std::string(libraryName) + " non trovata";
    return opened;
}

} // namespace

const PrintModule* printModule(std::string& error)
{
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = open(); });
    error = opened.error;
    return opened.module;
}

} // namespace qthost
