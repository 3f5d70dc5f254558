#pragma once

#include "CertificatesStore.h"
#include "PdfMerger.h"

#include <WorkProgress.h>

#include <expected>
#include <memory>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::stock {

// The paperwork pack of a goods-in note: its contents pages, then the
// certificates' files, merged into one PDF, with or without the "TRUE COPY"
// watermark. Made in steps so that whoever makes it can ask in between (which
// certificates to leave out) and show how far it is; every step reads only
// what it is given here, so it runs on any thread.
class PaperworkPack {
public:
    // The note as found, its items (the contents lines), the certificates' files
    // in list order, and the day printed on the contents pages.
    PaperworkPack(NoteHeader note, std::vector<NoteItem> items, QStringList certificateFiles, QDate today);

    // The contents pages written to `path`; false when they could not be.
    bool writeContents(const QString& path) const;

    // The files opened: the contents pages first when given, then the
    // certificates. Those that cannot go in are returned and left out. Stops
    // when cancelled (nothing is opened then).
    std::vector<PdfProblem> open(const QString& contentsPath, WorkProgress& progress);
    bool opened() const { return m_opened; }

    // The pack written to `output` (through a temporary file: an earlier pack
    // stays until the new one is whole), watermarked when asked. Gives its page
    // count or what went wrong; a cancelled write leaves the earlier pack.
    std::expected<int, QString> write(const QString& output, bool watermarked, WorkProgress& progress);

    // The watermark's text, from the note.
    QString watermarkText() const;

private:
    NoteHeader m_note;
    std::vector<NoteItem> m_items;
    QStringList m_certificates;
    QDate m_today;
    std::unique_ptr<PdfMerger> m_merger;
    bool m_opened = false;
};

} // namespace qnr::stock
