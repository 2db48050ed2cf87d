#pragma once
#include <QString>
#include <cstdint>

// Loads libtarok.so as the real host does (dlopen, dlsym) and calls its frame exports.
class LibraryLoader {
public:
    // The library beside the tarok-host executable, or the one named by TAROK_LIBRARY.
    LibraryLoader();
    ~LibraryLoader(); // LibExit (when not called yet), then unload
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;

    QString path() const { return m_path; }
    // The file a loader loads: the one TAROK_LIBRARY names, else the one beside the host.
    static QString libraryPath();
    void* symbol(const char* name) const; // throws std::runtime_error naming a missing export

    void DBSync(void* hostDatabase);
    void Ex_F_LiberacaoPreco(bool modal);
    void LibExit();

private:
    QString m_path;
    void* m_handle = nullptr;
    bool m_exited = false;
};
