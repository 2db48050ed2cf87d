#include "host/LibraryLoader.h"
#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>
#include <stdexcept>

namespace {
// Beside the host executable, as the TAROK host keeps its plug-ins: a tree that is copied or
// moved runs its own library, not the one of the tree it was built in.
QString defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TAROK_LIBRARY_NAME));
}
} // namespace

QString LibraryLoader::libraryPath()
{
    return qEnvironmentVariableIsSet("TAROK_LIBRARY") ? qEnvironmentVariable("TAROK_LIBRARY") : defaultPath();
}

LibraryLoader::LibraryLoader()
    : m_path(libraryPath())
{
    m_handle = dlopen(m_path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
}

LibraryLoader::~LibraryLoader()
{
    if (!m_exited) {
        try {
            LibExit();
        } catch (...) {
        }
    }
    dlclose(m_handle);
}

void* LibraryLoader::symbol(const char* name) const
{
    void* address = dlsym(m_handle, name);
    if (!address)
        throw std::runtime_error(std::string("the library has no export ") + name);
    return address;
}

void LibraryLoader::DBSync(void* hostDatabase)
{
    using Fn = void (*)(std::uintptr_t, std::uintptr_t, std::uintptr_t);
    reinterpret_cast<Fn>(symbol("DBSync"))(0, reinterpret_cast<std::uintptr_t>(hostDatabase), 0);
}

void LibraryLoader::Ex_F_LiberacaoPreco(bool modal)
{
    using Fn = void (*)(std::uintptr_t, bool);
    reinterpret_cast<Fn>(symbol("Ex_F_LiberacaoPreco"))(0, modal);
}

void LibraryLoader::LibExit()
{
    using Fn = void (*)();
    reinterpret_cast<Fn>(symbol("LibExit"))();
    m_exited = true;
}
