#pragma once
#include <QString>
#include <stdexcept>

namespace tarok::io {

// A file that could not be saved: which file, and what the system said.
class SaveError : public std::runtime_error {
public:
    SaveError(const QString& file, const QString& reason, bool alreadyExists = false);

    const QString& file() const { return m_file; }
    const QString& reason() const { return m_reason; }
    // The file was to be created new and one of that name was there.
    bool alreadyExists() const { return m_alreadyExists; }

private:
    QString m_file;
    QString m_reason;
    bool m_alreadyExists;
};

} // namespace tarok::io
