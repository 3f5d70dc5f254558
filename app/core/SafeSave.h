#pragma once

#include <memory>
#include <QFile>
#include <QString>

namespace qnr {

// Every file the program writes goes through here: it is written as "<name>.part"
// beside its place and renamed over the old one in one step only when it is whole,
// so an old file stays until its replacement is complete, and a crash or a failed
// write leaves the old file as it was. A ".part" left behind by a run that was
// killed is removed when the next write of that file starts.
class SafeSave {
public:
    explicit SafeSave(QString target);
    ~SafeSave(); // an uncommitted ".part" is removed
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    const QString& target() const { return m_target; }
    // For writers that take a file name (libqpdf): write here, then commit().
    QString partPath() const { return m_target + QStringLiteral(".part"); }
    // For writers that take a device (QPdfWriter, plain bytes): the ".part", open.
    QIODevice* open();
    // Closes the ".part" and puts it in the target's place; false (and the old
    // file untouched) when it could not be written or renamed.
    bool commit();
    QString errorString() const { return m_error; }

private:
    QString m_target;
    std::unique_ptr<QFile> m_file;
    bool m_committed = false;
    QString m_error;
};

// A whole file written from bytes through SafeSave; the error text when it fails.
QString saveFile(const QString& target, const QByteArray& bytes);

} // namespace qnr
