/*
 * Holds the goods-in note queries and the text and paths built from them. Free functions compose
 * the SQL for the note list, for one note by its text and for one note's items, along with the
 * folder and certificate paths, the numbered contents lines split into pages, and the watermark
 * line. CertificatesStore runs those statements through m_lomag and maps each row into texts, a
 * NoteHeader or NoteItems, passing any database error on as a failure.
 */
#include "CertificatesStore.h"

#include <SqlLiteral.h>

namespace qnr::stock {

QString notesStatement()
{
    return QStringLiteral("SELECT * FROM qnrListGINwithCustomers");
}

QString noteStatement(const QString& ginText)
{
    // The note text goes into the statement as a quoted literal.
    return QStringLiteral("SELECT * FROM qnrListGINwithCustomers WHERE GIN=") + data::quotedUnicode(ginText);
}

std::optional<QString> noteItemsStatement(const QString& ginId)
{
    // An id that digitsOnly rejects yields no statement, and items() reports it without querying.
    const auto id = data::digitsOnly(ginId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM dbo.SearchCert(") + *id + QStringLiteral(")");
}

QString noteTextFor(const QString& number, const QString& year)
{
    return QStringLiteral("GIN") + number + QStringLiteral("/") + year + QStringLiteral(" - VUZA");
}

// Example: GIN7/5 - VUZA becomes GIN7_5 _ VUZA.pdf, whose " _ " at 6 keeps GIN7_5 with its blank,
// which becomes GIN7-5. The text noteTextFor builds from number 7 and year 5 therefore maps to
// folder GIN7-5.
QString ginFolderName(const QString& ginText)
{
    QString s = ginText.trimmed();
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    s += QStringLiteral(".pdf");
    const qsizetype at = s.indexOf(QStringLiteral(" _ "));
    // Up to and including the blank that opens " _ "; nothing when there is none.
    QString name = at < 0 ? QString() : s.left(at + 1);
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name.trimmed();
}

QString ginFolderPath(const NoteHeader& note)
{
    // The folder sits under the year of the note's date.
    return QStringLiteral("W:\\Warehouse GIN Clients\\") + note.date.toString(QStringLiteral("yyyy")) +
           QLatin1Char('\\') + ginFolderName(note.gin) + QLatin1Char('\\');
}

QString certificatePath(const QString& certificateNumber)
{
    return QStringLiteral("W:\\Parts Cerificates\\Current\\") + certificateNumber + QStringLiteral(".pdf");
}

QString contentsLine(int k, const NoteItem& item)
{
    // The number with the blank of its sign: every line starts with two blanks.
    return QStringLiteral("  ") + QString::number(k) + QStringLiteral(". Part Number : ") + item.partNumber +
           QStringLiteral(" x ") + item.quantity + QStringLiteral(", Qty Certificate No. ") + item.certificate +
           QStringLiteral("\r\n");
}

QStringList contentsBlocks(const std::vector<NoteItem>& items)
{
    // As many pages as there are blocks of 45 lines, at least one.
    QStringList blocks;
    QString block;
    for (size_t i = 0; i < items.size(); ++i) {
        block += contentsLine(int(i) + 1, items[i]);
        // A block closes after every kContentsLinesPerPage lines. With 45, 90 items give two full
        // blocks and no empty third, while 46 give a second block of one line.
        if ((i + 1) % kContentsLinesPerPage == 0) {
            blocks << block;
            block.clear();
        }
    }
    // A trailing part is kept, and an empty list still yields one empty block.
    if (!block.isEmpty() || blocks.isEmpty())
        blocks << block;
    return blocks;
}

QString contentsPageLabel(int page, int pages)
{
    // One page reads "Page - 1"; with more, the second of three reads "Page 2/3".
    if (pages == 1)
        return QStringLiteral("Page - ") + QString::number(pages);
    return QStringLiteral("Page ") + QString::number(page) + QLatin1Char('/') + QString::number(pages);
}

QString watermarkText(const QString& ginText, const QString& dateText)
{
    return QStringLiteral("Quinor Aviation Ltd - ***") + ginText + QStringLiteral("*** Certificate of Approval on ") +
           dateText + QStringLiteral(" *** TRUE COPY ***");
}

data::Result<QStringList> CertificatesStore::noteTexts() const
{
    auto rows = m_lomag.select(notesStatement());
    if (!rows)
        return data::failure(rows.error());
    QStringList texts;
    for (const data::Row row : *rows) {
        QString text = row.text(QStringLiteral("GIN"));
        // Only trailing blanks are cut; leading ones stay.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        texts << text;
    }
    return texts;
}

data::Result<std::optional<NoteHeader>> CertificatesStore::note(const QString& ginText) const
{
    auto rows = m_lomag.select(noteStatement(ginText));
    if (!rows)
        return data::failure(rows.error());
    std::optional<NoteHeader> found;
    // If several rows match, the last one is kept; no rows give an empty optional.
    for (const data::Row row : *rows)
        found = NoteHeader{row.id(QStringLiteral("GINID")), row.date(QStringLiteral("Date")),
                           row.text(QStringLiteral("GIN")), row.text(QStringLiteral("Client"))};
    return found;
}

data::Result<std::vector<NoteItem>> CertificatesStore::items(const QString& ginId) const
{
    const auto statement = noteItemsStatement(ginId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a goods-in note: ") + ginId));
    auto rows = m_lomag.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<NoteItem> items;
    items.reserve(size_t(rows->size()));
    // Columns are read in the order of NoteItem's fields.
    for (const data::Row r : *rows)
        items.push_back({r.text(QStringLiteral("Nr")), r.text(QStringLiteral("Part_Number")),
                         r.text(QStringLiteral("Nazwa")), r.text(QStringLiteral("Ilosc")),
                         r.text(QStringLiteral("Numer_Serii")), r.text(QStringLiteral("Certificate_Number")),
                         r.text(QStringLiteral("Batch_Number")), r.text(QStringLiteral("Sales_Order_Num"))});
    return items;
}

} // namespace qnr::stock
