/*
 * Writes a file to a ".part" file beside the target, then renames it over the target only after it
 * is flushed and closed without error. The constructor deletes any leftover ".part", open()
 * creates it or truncates it, and commit() flushes, closes and renames it. The destructor deletes
 * the ".part" unless commit() succeeded. saveFile runs that sequence once for a byte array.
 */
#include "SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qnr {

SafeSave::SafeSave(QString target)
    : m_target(std::move(target))
{
    QFile::remove(partPath()); // left by a run that did not finish
}

SafeSave::~SafeSave()
{
    if (m_file)
        m_file->close();
    if (!m_committed)
        QFile::remove(partPath());
}

QIODevice* SafeSave::open()
{
    m_file = std::make_unique<QFile>(partPath());
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = m_file->errorString();
        return nullptr;
    }
    return m_file.get();
}

bool SafeSave::commit()
{
    if (m_file) {
        // Flushing before reading error() makes any failure in the buffered writes show up before
        // the rename is tried.
        const bool flushed = m_file->flush();
        const bool fine = flushed && m_file->error() == QFileDevice::NoError;
        if (!fine)
            m_error = m_file->errorString();
        m_file->close();
        if (!fine)
            return false;
    }
    // Writers that use partPath() directly never call open(), so this check catches the case where
    // they produced no file.
    if (!QFile::exists(partPath())) {
        m_error = QStringLiteral("nothing was written");
        return false;
    }
    // rename() replaces the old file in one step, where QFile::rename would not.
    if (std::rename(QFile::encodeName(partPath()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_committed = true;
    return true;
}

QString saveFile(const QString& target, const QByteArray& bytes)
{
    SafeSave save(target);
    QIODevice* out = save.open();
    if (!out)
        return save.errorString();
    // A short write returns here, and the SafeSave destructor then deletes the partial ".part",
    // leaving the target unchanged.
    if (out->write(bytes) != bytes.size())
        return out->errorString();
    if (!save.commit())
        return save.errorString();
    return {};
}

} // namespace qnr
