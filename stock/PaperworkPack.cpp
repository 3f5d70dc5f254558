/*
 * Carries a goods-in note's pack through its steps: writeContents draws the contents pages with
 * PdfPages, open lists those pages and the certificate files in a fresh PdfMerger, and write
 * merges them with an optional watermark. write needs an open that ran to its end first; m_opened
 * records that, and each open replaces the previous merger and its files.
 */
#include "PaperworkPack.h"

#include "PdfPages.h"

namespace qnr::stock {

PaperworkPack::PaperworkPack(NoteHeader note, std::vector<NoteItem> items, QStringList certificateFiles, QDate today)
    : m_note(std::move(note))
    , m_items(std::move(items))
    , m_certificates(std::move(certificateFiles))
    , m_today(today)
{
}

QString PaperworkPack::watermarkText() const
{
    return stock::watermarkText(m_note.gin, m_note.date.toString(QStringLiteral("dd/MM/yyyy")));
}

bool PaperworkPack::writeContents(const QString& path) const
{
    const QStringList blocks = contentsBlocks(m_items);
    PdfPages pages;
    // PdfPages starts with one page, so this adds one page per block after the first: three blocks
    // give three pages.
    pages.newPages(int(blocks.size()) - 1);
    const QString today = m_today.toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 1; p <= pages.pageCount(); ++p) {
        pages.selectPage(p);
        // Positions are in points from the bottom-left corner, so these lines sit near the top of
        // the page and the page label near its foot.
        pages.drawText(10, 770, QStringLiteral("Quinor Aviation Ltd. - Warehouse "));
        pages.drawText(10, 750, QStringLiteral("Date:") + today + QStringLiteral(" "));
        pages.drawText(550, 30, contentsPageLabel(p, pages.pageCount()));
        pages.drawWrappedText(20, 680, 500, blocks[p - 1]);
        // Only the first page names the note, its date and the client.
        if (p == 1) {
            pages.drawText(10, 720,
                           QStringLiteral("List of items from the ") + m_note.gin + QStringLiteral(" on the date on ") +
                               m_note.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" for the client"));
            pages.drawText(10, 700, m_note.client);
        }
    }
    return pages.saveToFile(path);
}

std::vector<PdfProblem> PaperworkPack::open(const QString& contentsPath, WorkProgress& progress)
{
    m_merger = std::make_unique<PdfMerger>();
    // Cleared before the work, so a failed or cancelled reopening never leaves an earlier true
    // behind.
    m_opened = false;
    if (!contentsPath.isEmpty())
        m_merger->add(contentsPath);
    for (const QString& file : m_certificates)
        m_merger->add(file);
    auto problems = m_merger->open(
        [&](int done, int total) { progress.step(done, total, QStringLiteral("Opening the certificates")); },
        [&] { return progress.cancelled(); });
    // Cancellation is read after the merger returns: a cancel at any point, even after the last
    // file was opened, makes the pack count as not opened, so write refuses it.
    m_opened = !progress.cancelled();
    return problems;
}

std::expected<int, QString> PaperworkPack::write(const QString& output, bool watermarked, WorkProgress& progress)
{
    // Without a finished open no merge is tried, and the answer is the merger's own stopped text.
    if (!m_merger || !m_opened)
        return std::unexpected(PdfMerger::stoppedText());
    std::optional<PdfWatermark> watermark;
    if (watermarked) {
        watermark.emplace();
        watermark->text = watermarkText();
    }
    // The merger reports percent, passed on as a step out of 100.
    return m_merger->merge(
        output, watermark, [&](int percent) { progress.step(percent, 100, QStringLiteral("Writing the pack")); },
        [&] { return progress.cancelled(); });
}

} // namespace qnr::stock
